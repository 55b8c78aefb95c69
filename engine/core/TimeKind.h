#pragma once

namespace engine {

// Game time follows the time scale (and stands still at 0); real time always runs.
enum class TimeKind { Game, Real };

}  // namespace engine
