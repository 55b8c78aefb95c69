#pragma once

namespace game {

// The service a station's bay offers.
enum class StationType { wash = 0, repair = 1, fuelPump = 2 };

}  // namespace game
