/*
 * Opens the SDL backend and hands it to a new AudioSystem, which replaces the engine's sound
 * service; on failure the service is left alone.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

bool installSdlAudio(Engine& engine, const std::filesystem::path& contentDir) {
  std::string error;
  // Holds a reference to the engine, which must outlive the backend.
  auto backend = SdlAudioBackend::open([&engine] { return engine.clock().realTime(); },
                                       contentDir / "sounds", engine.log(), error);
  if (!backend) {
    engine.log().warning("Audio: no sound device (" + error + "); the game plays silent");
    return false;
  }
  engine.provide(std::make_shared<AudioSystem>(engine, std::move(backend)));
  engine.log().info("Audio: sound on, clips from " + (contentDir / "sounds").string());
  return true;
}

}  // namespace engine
