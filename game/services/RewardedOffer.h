#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

// Offers a rewarded advertisement on behalf of `owner`. The reward runs only if the owner still
// exists when the advertisement pays out (a frame or more later, after CSUtility's deferral).
// When an advertisement was loaded but cannot be shown, the failure panel is switched on and the
// extra failure action, if any, runs after it. Without a CSUtility nothing happens.
void offerRewarded(engine::Handle<engine::Component> owner, std::function<void()> reward,
                   engine::ObjectHandle failurePanel, std::function<void()> onFailure = {});

}  // namespace game
