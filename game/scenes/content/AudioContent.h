#pragma once

#include "engine/audio/AudioSystem.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace game {

struct ClipContent {
  std::string name;
  double length = 0;
};

// The configuration of one of the sound manager's sources.
struct SourceContent {
  std::string clip;  // empty: none assigned
  float volume = 1;
  bool loop = false;
  engine::AudioChannel channel = engine::AudioChannel::Effects;  // "channel": the player's mixer
};

struct SpokenLineContent {
  std::string text;
  std::string clip;
};

struct AmbientContent {
  std::string clip;
  float volume = 1;
};

// Every clip the game names (with its length) and where each one is used.
struct AudioContent {
  std::vector<ClipContent> clips;
  std::map<std::string, SourceContent> sources;     // SoundManager source field -> settings
  std::map<std::string, std::string> managerClips;  // SoundManager clip field -> clip
  std::vector<std::string> horns;
  std::vector<std::string> radio;  // a clip's name is its station's name
  std::vector<std::string> onBus, offBus, fuelBus, random;
  std::vector<SpokenLineContent> collisions, pickups, fines;
  std::map<std::string, std::string> bus;  // bus sound role -> clip
  std::string confetti;
  std::vector<AmbientContent> ambient;

  bool hasClip(const std::string& name) const;
};

// The source and clip fields of the sound manager, and the bus sound roles, that audio.json
// must configure.
const std::vector<std::string>& soundManagerSourceNames();
const std::vector<std::string>& soundManagerClipNames();
const std::vector<std::string>& busSoundRoles();

// Reads content/audio.json; every clip named anywhere must be among its clips.
AudioContent loadAudio(const std::filesystem::path& file);

}  // namespace game
