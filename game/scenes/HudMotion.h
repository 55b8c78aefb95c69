#pragma once

namespace game {

class GameplayController;
class HudTree;
struct GameContent;

// Puts the small motion components on the gameplay screen: the objective typing itself out, the
// cruise button opening its speed panel, the health bar's pulse, the coin label of the refuel
// panel and the flock of birds that crosses the sky now and then.
void placeHudMotion(const HudTree& hud, const GameContent& content, GameplayController& gc);

}  // namespace game
