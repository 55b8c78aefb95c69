/*
 * Shows one promoted app per activation and opens its store page on a tap. The list and the index
 * are static, so all slots share one rotation, while each slot keeps its own copy of the shown app
 * in mData.
 */
#include "game/services/IconAds.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "game/services/CSUtility.h"
#include "platform/Platform.h"

namespace game {

std::vector<CPTexture> IconAds::mList;
int32_t IconAds::cpIconIndex = 0;

namespace {
engine::StaticReset resetIcons([] {
  IconAds::mList.clear();
  IconAds::cpIconIndex = 0;
});
}  // namespace

void IconAds::onEnable() {
  CSUtility* utility = CSUtility::Instance();
  if (utility == nullptr || !utility->EnableCrossPromoIcon) {
    if (utility != nullptr) utility->log("CP Icon is Disabled. Returning");
    object().setActive(false);
    return;
  }
  const std::vector<CPTexture>* icons = utility->getIconCPData();
  if (icons == nullptr) {
    mList.clear();
    utility->log("CP Icon Data is Null. Returning");
    object().setActive(false);
    return;
  }
  mList = *icons;
  // Wraps the rotation and covers a list that has shrunk: with three icons the index runs 0, 1, 2,
  // and the 3 left by the last increment becomes 0.
  if (cpIconIndex < 0 || static_cast<size_t>(cpIconIndex) >= mList.size()) cpIconIndex = 0;
  const CPTexture& next = mList[static_cast<size_t>(cpIconIndex)];
  if (!next.mTexture) {
    utility->log("Cannot Show CP. Texture is Null.");
    return;
  }
  // A copy, so a later tap still opens the app shown here after another slot has advanced the
  // index or replaced mList.
  mData = next;
  if (CPImage) CPImage->sprite = std::make_shared<engine::Sprite>(mData.id, mData.mTexture);
  utility->logSimpleEvent("CP_Icon_" + mData.id + "_Shown");
  ++cpIconIndex;
}

void IconAds::onAdClicked() {
  if (mData.appPackage.empty()) return;  // nothing shown yet
  CSUtility* utility = CSUtility::Instance();
  if (!platform::urlOpener(engine()).open(mData.getLink()) && utility != nullptr)
    utility->log("Cannot open the store page " + mData.getLink());
  // Logged even when the store page could not be opened: the event counts taps, not visits.
  if (utility != nullptr) utility->logSimpleEvent("CP_Icon_" + mData.id + "_Clicked");
}

void IconAds::step() {
  const float s = advance();
  if (s < 1.1f) transform().setLocalScale({s, s, 0});
}

void InstallButtonAnimation::step() {
  const float s = advance();
  transform().setLocalScale({s, s, 0});
}

}  // namespace game
