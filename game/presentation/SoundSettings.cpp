/*
 * Keeps the stored volume of each mixer channel and the audio system in step. storeVolume() writes
 * to both, and applyStoredVolumes() pushes the saved values out. The panel holds no volume of its
 * own: Change() reads the store and writes back, then refresh() rebuilds the labels from it.
 */
#include "game/presentation/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/store/SettingsStore.h"

namespace game {
namespace {

const char* keyOf(engine::AudioChannel channel) {
  for (const VolumeSetting& v : kVolumeSettings)
    if (v.channel == channel) return v.key;
  // A channel missing from the table shares the first entry's key.
  return kVolumeSettings.front().key;
}

}  // namespace

float storedVolume(engine::Engine& engine, engine::AudioChannel channel) {
  return std::clamp(engine::settings(engine).getFloat(keyOf(channel), 1.0f), 0.0f, 1.0f);
}

void storeVolume(engine::Engine& engine, engine::AudioChannel channel, float volume) {
  // Whole hundredths, so steps of a tenth land on 0.7 and not on 0.70000005.
  const float held = std::round(std::clamp(volume, 0.0f, 1.0f) * 100.0f) / 100.0f;
  engine::settings(engine).setFloat(keyOf(channel), held);
  engine.service<engine::AudioSystem>().setChannelVolume(channel, held);
}

void applyStoredVolumes(engine::Engine& engine) {
  auto& audio = engine.service<engine::AudioSystem>();
  for (const VolumeSetting& v : kVolumeSettings)
    audio.setChannelVolume(v.channel, storedVolume(engine, v.channel));
}

// Needs no range check: a step up from 1.0 asks for 1.1, which storeVolume() holds to 1.0.
void SoundSettingsPanel::Change(engine::AudioChannel channel, int direction) {
  storeVolume(engine(), channel,
              storedVolume(engine(), channel) + static_cast<float>(direction) * step);
  refresh();
}

void SoundSettingsPanel::refresh() {
  for (size_t i = 0; i < kVolumeSettings.size(); ++i)
    if (labels[i])
      labels[i]->text =
          std::to_string(std::lround(storedVolume(engine(), kVolumeSettings[i].channel) * 100)) +
          "%";
}

}  // namespace game
