#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

// Offers a rewarded advertisement on behalf of `owner`. The reward runs only if the owner still
// exists when the advertisement pays out (a frame or more later, after CSUtility's deferral).
// When an advertisement was loaded but cannot be shown, the failure panel is switched on and the
// extra failure action, if any, runs after it. `onNotRewarded`, if given, runs (while the owner
// lives) when the offer ends with neither: no CSUtility or no advertisement to try (at once), or
// a view closed before its reward or failed to show (a frame later). Without a CSUtility nothing
// else happens.
void offerRewarded(engine::Handle<engine::Component> owner, std::function<void()> reward,
                   engine::ObjectHandle failurePanel, std::function<void()> onFailure = {},
                   std::function<void()> onNotRewarded = {});

}  // namespace game
