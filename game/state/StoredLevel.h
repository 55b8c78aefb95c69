#pragma once

namespace engine {
class Engine;
}

namespace game {

// The level of `mode` that the stored "CurrentLevel" names, made playable: a mode with numbered
// levels whose stored level lies outside them (a damaged or outdated store, a level removed from
// the content) falls back, with a warning and the fallback stored, to its last unlocked level
// ("UnlockedLevels" + mode, capped to the mode's levels); license renewal, which keeps no
// unlocked count, to the level of the next license grade ("LicenseStatus", capped likewise). A
// free-roaming mode has no level numbers and keeps whatever is stored.
int checkStoredLevel(engine::Engine& engine, int mode);

}  // namespace game
