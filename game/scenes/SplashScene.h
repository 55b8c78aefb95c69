#pragma once

#include "game/services/ServiceContent.h"
#include "game/shared/SceneNumbers.h"

namespace engine {
class Engine;
}

namespace game {

// The start-up scene: the CSUtility (kept across scene loads together with its cross-promotion
// panel and open-ad backdrop) configured from the service content, and the consent screen. Its
// buttons carry stable names: "ConsentYes", "ConsentNo", "PrivacyPolicy", "TermsOfUse",
// "CPAdClose" and "CPImageClickable".
void buildSplashScene(engine::Engine& engine, const ServiceContent& content);
// Registers it as scene 0 under the content's splash scene name.
void registerSplashScene(engine::Engine& engine, const ServiceContent& content);

}  // namespace game
