#pragma once

namespace game {

class LevelRun;

// Stops the player's bus where it stands until a payment lets it go (a toll booth, a speed
// camera): the driving HUD hidden, the engine off, cruise control off, physics no longer moving
// it. What lets it go again is the payment's own business.
void holdBusForPayment(LevelRun& run);

}  // namespace game
