/*
 * When the player enters the volume, plays one randomly picked child source of the level's host,
 * unless the brakes have failed or the host's timer is still short of its delay.
 */
#include "game/presentation/RandomVoiceover.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/presentation/RandomVoiceoverHost.h"

namespace game {

void RandomVoiceover::triggerEnter(engine::SceneObject& other) {
  if (!other.compareTag("Player")) return;
  RandomVoiceoverHost* host = engine().findObjectOfType<RandomVoiceoverHost>();
  if (host == nullptr || host->brakesFailed()) return;
  if (host->voiceoverTimer() < host->voiceoverDelay()) return;
  engine::SceneObject* holder = host->voiceoverHolder();
  if (holder == nullptr || holder->childCount() == 0) {
    engine().log().warning("RandomVoiceover: no voice-overs to pick from");
    return;
  }
  const int pick = engine().random().range(0, static_cast<int>(holder->childCount()));
  if (auto* source = holder->child(static_cast<size_t>(pick)).getComponent<engine::AudioSource>())
    source->play();
  // Zeroed even when the picked child has no audio source, so a silent pick also costs a full
  // delay.
  host->voiceoverTimer() = 0;
}

}  // namespace game
