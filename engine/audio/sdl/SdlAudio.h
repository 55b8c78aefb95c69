#pragma once

#include <filesystem>

namespace engine {

class Engine;

// Gives the engine the sound card: an AudioSystem on SdlAudioBackend, reading clips from
// <contentDir>/sounds, timed on the engine's real time. Call it before any source plays. Without
// a sound device it logs why and leaves the engine on the silent backend (the game plays on,
// unheard); returns whether sound is on.
bool installSdlAudio(Engine& engine, const std::filesystem::path& contentDir);

}  // namespace engine
