#pragma once

namespace game {

// The numbers the game's screens are registered and loaded by.
inline constexpr int kSplashSceneNumber = 0;
inline constexpr int kMenuSceneNumber = 1;
inline constexpr int kGameplaySceneNumber = 2;

}  // namespace game
