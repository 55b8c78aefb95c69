#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// The player's volume of each mixer channel, kept in the settings store ("MusicVolume",
// "EffectsVolume", "VoiceVolume", 0..1; 1 when never set, so the game sounds as it always did).
struct VolumeSetting {
  engine::AudioChannel channel;
  const char* key;
};
inline constexpr std::array<VolumeSetting, 3> kVolumeSettings{{
    {engine::AudioChannel::Music, "MusicVolume"},
    {engine::AudioChannel::Effects, "EffectsVolume"},
    {engine::AudioChannel::Voice, "VoiceVolume"},
}};

float storedVolume(engine::Engine& engine, engine::AudioChannel channel);
// Stores the volume (held to 0..1, in whole hundredths) and applies it at once.
void storeVolume(engine::Engine& engine, engine::AudioChannel channel, float volume);
// Sets the sound device's channels to the stored volumes (at start, once the device is in).
void applyStoredVolumes(engine::Engine& engine);

// The settings panel's volume rows: a label per channel with its volume in percent ("70%"), and
// buttons that step it down and up.
class SoundSettingsPanel : public engine::Component {
 public:
  float step = 0.1f;
  std::array<engine::Handle<engine::Text>, kVolumeSettings.size()> labels;  // kVolumeSettings order

  void onEnable() override { refresh(); }
  // Steps the channel's volume by `direction` steps (-1 or +1).
  void Change(engine::AudioChannel channel, int direction);
  void refresh();
};

}  // namespace game
