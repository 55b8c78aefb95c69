// The full-screen cross-promotion of CSUtility and the promotion data it downloads.
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "game/services/CSUtility.h"
#include "game/services/ImageTexture.h"
#include "platform/Platform.h"

namespace game {

namespace {
// Promotion text shorter than this counts as absent: 9 characters are rejected, 10 go on to the
// parser.
constexpr size_t kMinimumDataLength = 10;
constexpr int32_t kCloseCountdownSeconds = 3;

// Result slot shared by the download callback, which fills it, and the waiting sequence in
// setCPTexture, which reads it once done is true.
struct Download {
  bool done = false;
  std::shared_ptr<const platform::Image> image;
  std::string error;
};
}  // namespace

void CSUtility::fetchCPData() {
  interCPFinalData.clear();
  IconCPFinalData.clear();
  if (SDK_CP_Data.size() < kMinimumDataLength) {
    log("There is no CP Data to load. Check configurations.");
    return;
  }
  if (CPDataReady) return;
  CrossPomotoinData data;
  // Malformed data is logged and dropped here, so a bad configuration leaves the lists empty and
  // does not throw into the caller.
  try {
    data = parseCrossPomotoinData(SDK_CP_Data);
  } catch (const engine::ContentError& e) {
    log(std::string("CP Data is malformed and is not used: ") + e.what());
    return;
  }
  // Each callback copies its record, because the parsed data is local and is gone before the
  // downloads finish. Entries are appended as pictures arrive, so their order can differ from the
  // order in the data.
  for (const CPData& record : data.iconAdsdata)
    startSequence(setCPTexture(record.ImageLink, [this, record](auto image) {
      IconTexture = CPTexture{image, record.package, record.id};
      IconCPFinalData.push_back(IconTexture);
    }));
  // The first interstitial picture to arrive sets CPDataReady, so a promotion can be shown while
  // others are still loading. Icons do not set it.
  for (const CPData& record : data.InterstatialAdsdata)
    startSequence(setCPTexture(record.ImageLink, [this, record](auto image) {
      interTexture = CPTexture{image, record.package, record.id};
      interCPFinalData.push_back(interTexture);
      CPDataReady = true;
    }));
}

// Takes its arguments by value because the coroutine outlives the call that starts it; references
// could dangle after the first suspension. On failure the callback is not run and the error is
// logged.
engine::Sequence CSUtility::setCPTexture(
    std::string url, std::function<void(std::shared_ptr<engine::Texture>)> mCallBack) {
  // Held by both the callback and the sequence, so the slot stays valid whichever of them finishes
  // last.
  auto download = std::make_shared<Download>();
  platform::imageDownloader(engine()).download(
      url, [download](std::shared_ptr<const platform::Image> image, std::string error) {
        *download = {true, std::move(image), std::move(error)};
      });
  // Built outside the co_await: g++ 12 mishandles captured temporaries inside one.
  auto finished = engine::waitUntil([download] { return download->done; });
  co_await finished;
  if (download->image)
    mCallBack(toTexture(*download->image, url));
  else
    log(download->error);
}

// Returns null when no icon has arrived. Otherwise the pointer refers to the live list, which
// fetchCPData clears and later downloads extend, so elements of it should not be held on to.
const std::vector<CPTexture>* CSUtility::getIconCPData() const {
  return IconCPFinalData.empty() ? nullptr : &IconCPFinalData;
}

// Shows the promotion at CpInterIndex, or falls back to a network interstitial when promotions are
// disabled, have no data or lack a texture.
void CSUtility::showCPAd() {
  log("Trying to Show CP Ad.");
  if (!interCPFinalData.empty() && EnableCrossPromo && CPDataReady) {
    if (CpInterIndex < 0 || static_cast<size_t>(CpInterIndex) >= interCPFinalData.size())
      CpInterIndex = 0;
    const CPTexture& promotion = interCPFinalData[static_cast<size_t>(CpInterIndex)];
    if (promotion.mTexture) {
      takeDownBannersForFullScreen();
      if (CPImage)
        CPImage->sprite = std::make_shared<engine::Sprite>(promotion.id, promotion.mTexture);
      if (crossImage) crossImage->setActive(false);
      if (CPInter) CPInter->setActive(true);
      onAdCPShown();
      return;
    }
    log("Cannot Show CP. Texture is Null.");
  } else {
    log("There no Data for CP or CP is Disabled. Stoping execution ");
  }
  // This flag sends ShowInterestitial down its network-only branch. Without it a missing
  // interstitial would lead back to showCPAd, and the two would call each other without end. The
  // null argument keeps the close callback already stored.
  cpHasFailed = true;
  ShowInterestitial(nullptr);
}

// Hides nothing itself: showCPAd has already taken the banners down. From here CPisBeingShown
// keeps new banner requests from creating views until onCPAdClosed.
void CSUtility::onAdCPShown() {
  timer = kCloseCountdownSeconds;
  if (timerText) timerText->text = std::to_string(timer);
  if (CrossAdTimer) CrossAdTimer->setActive(true);
  // One countdown at a time: a promotion shown again restarts it.
  if (closeTimer_ != 0) stopSequence(closeTimer_);
  closeTimer_ = startSequence(startAdCloseTimer());
  CPisBeingShown = true;
  logSimpleEvent("CP_Inter_" + interCPFinalData[static_cast<size_t>(CpInterIndex)].id + "_Shown");
  engine().service<engine::AudioSystem>().pauseAll();
  lastAdShownTime = now();
}

// Counts in real seconds, then swaps the timer for the close cross. Starting from 3, the text goes
// 3, 2, 1, 0 and the cross appears after three waits.
engine::Sequence CSUtility::startAdCloseTimer() {
  while (timer > 0) {
    co_await engine::waitRealSeconds(1);
    --timer;
    if (timerText) timerText->text = std::to_string(timer);
  }
  // Forgets the finished sequence, so the next onAdCPShown does not try to stop it.
  closeTimer_ = 0;
  if (CrossAdTimer) CrossAdTimer->setActive(false);
  if (crossImage) crossImage->setActive(true);
}

void CSUtility::onCPAdClosed() {
  if (CPInter) CPInter->setActive(false);
  ++CpInterIndex;
  // Wraps to the first promotion: with 3 entries the index goes 0, 1, 2, 0. An empty list also
  // gives 0.
  if (static_cast<size_t>(CpInterIndex) >= interCPFinalData.size()) CpInterIndex = 0;
  // Must come before the restore, since ShowBanner and showBigBanner refuse to create a view while
  // this is set.
  CPisBeingShown = false;
  restoreBannersAfterFullScreen();
  engine().service<engine::AudioSystem>().resumeAll();
}

// A click also ends the promotion. The log entry and the store page come before onCPAdClosed,
// because that advances the index and would make them refer to the next promotion.
void CSUtility::onAdCPClicked() {
  if (CPInter) CPInter->setActive(false);
  if (static_cast<size_t>(CpInterIndex) < interCPFinalData.size()) {
    const CPTexture& promotion = interCPFinalData[static_cast<size_t>(CpInterIndex)];
    logSimpleEvent("CP_Inter_" + promotion.id + "_Clicked");
    openStorePage(promotion);
  }
  onCPAdClosed();
}

void CSUtility::openStorePage(const CPTexture& promotion) {
  if (!platform::urlOpener(engine()).open(promotion.getLink()))
    log("Cannot open the store page " + promotion.getLink());
}

}  // namespace game
