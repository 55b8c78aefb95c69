/*
 * Wraps the caller's actions in callbacks that check the owner's handle when they run, not when
 * the offer is made, and passes them to CSUtility.
 */
#include "game/services/RewardedOffer.h"

#include <utility>

#include "game/services/CSUtility.h"

namespace game {

void offerRewarded(engine::Handle<engine::Component> owner, std::function<void()> reward,
                   engine::ObjectHandle failurePanel, std::function<void()> onFailure,
                   std::function<void()> onNotRewarded) {
  auto notRewarded = [owner, onNotRewarded = std::move(onNotRewarded)] {
    if (owner && onNotRewarded) onNotRewarded();
  };
  CSUtility* ads = CSUtility::Instance();
  if (ads == nullptr) {
    notRewarded();
    return;
  }
  ads->showRewardedVideoAds(
      [owner, reward = std::move(reward)] {
        if (owner && reward) reward();
      },
      [owner, failurePanel, onFailure = std::move(onFailure)] {
        if (!owner) return;
        // The panel has its own check because it is a separate object and may be gone while the
        // owner lives.
        if (failurePanel) failurePanel->setActive(true);
        if (onFailure) onFailure();
      },
      std::move(notRewarded));
}

}  // namespace game
