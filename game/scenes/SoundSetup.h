#pragma once

#include <string>
#include <vector>

#include "game/scenes/content/AudioContent.h"

namespace engine {
class AudioClip;
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// Defines every clip of the content in the engine's clip registry (lengths from the content).
void defineClips(engine::Engine& engine, const AudioContent& audio);

// The clip of that name; the content loader has checked that every name used is defined.
const engine::AudioClip* clip(engine::Engine& engine, const std::string& name);
std::vector<const engine::AudioClip*> clips(engine::Engine& engine,
                                            const std::vector<std::string>& names);

// The sound manager object with its sources and clips. A scene builds one; the first built in a
// run stays for the whole run and later ones remove themselves.
engine::SceneObject& buildSoundManager(engine::Engine& engine, const AudioContent& audio);

// A holder whose children each carry a source of one of the clips (voice-over sets).
engine::SceneObject& buildClipHolder(engine::Engine& engine, engine::SceneObject& parent,
                                     const std::string& name,
                                     const std::vector<std::string>& clipNames);

}  // namespace game
