#include "app/GameSetup.h"

#include "app/InputRoutes.h"
#include "engine/content/ContentError.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/services/ServiceContent.h"
#include "platform/Platform.h"

namespace app {

std::filesystem::path builtInContentDir() {
  return ROUTE62_CONTENT_DIR;
}

bool setUpGame(engine::Engine& engine, const GameSetup& setup, std::ostream& err) {
  try {
    platform::installLocal(engine, {.dataDir = setup.dataDir, .desktop = setup.desktop});
    const auto services =
        game::ServiceContent::load(setup.contentDir / game::ServiceContent::kFileName);
    game::registerSplashScene(engine, services);
    auto content =
        std::make_shared<const game::GameContent>(game::loadGameContent(setup.contentDir));
    game::registerMenuScene(engine, services.textOf("MainMenuSceneName"), content,
                            services.nativeAdId);
    game::registerGameScenes(engine, *content);
    InputRoutes::install(engine, setup.contentDir);
    return true;
  } catch (const engine::ContentError& e) {
    err << "route62: content: " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "route62: " << e.what() << "\n";
  }
  return false;
}

}  // namespace app
