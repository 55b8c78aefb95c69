#include "app/AppStateRelay.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/AppLifecycle.h"
#include "game/level/GameplayController.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Platform.h"

namespace app {

void relayAppState(engine::Engine& engine) {
  engine.service<engine::AppLifecycle>().onAppStateChanged.subscribe([&engine](
                                                                         engine::AppState state) {
    const bool away = state == engine::AppState::Background;
    // A level being driven opens its pause panel, so the player comes back to a paused game
    // and not to a silent frozen one.
    auto& lifecycle = engine.service<engine::AppLifecycle>();
    if (away && lifecycle.pauseOnFocusLoss) {
      auto* gameplay = game::GameplayController::instance.get();
      if (gameplay != nullptr && gameplay->pauseForFocusLoss()) lifecycle.keepPausedOnReturn();
    }
    if (auto* local = dynamic_cast<platform::LocalAdNetwork*>(&platform::adNetwork(engine)))
      local->setAppState(away ? platform::AppState::Background : platform::AppState::Foreground);
    if (auto* audio = engine.findService<engine::AudioSystem>()) {
      if (away) {
        audio->pauseAll();
      } else {
        audio->resumeAll();
      }
    }
  });
}

}  // namespace app
