// The player bus's answer to collisions and its spoken lines.
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/bus/ExplosionEffect.h"
#include "game/bus/Layers.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"

namespace game {

namespace {
constexpr const char* kSubtitleTimer = "HideSubtitle";
constexpr double kSubtitleSeconds = 3;

using Effects = std::vector<engine::Handle<engine::ParticleEffect>>;

// Plays one of the effects chosen at random, unless one of them is still emitting.
void playOneAtRandom(engine::Engine& e, const Effects& effects) {
  // An empty list must stop here, as there is no element for the draw below to pick.
  if (effects.empty()) return;
  for (const auto& effect : effects)
    if (effect && effect->emitting()) return;
  const auto& chosen =
      effects[static_cast<size_t>(e.random().range(0, static_cast<int>(effects.size())))];
  // If the drawn handle is empty, nothing plays this time; there is no second draw.
  if (chosen) chosen->play();
}

// Points into the manager's own list, so use the result at once and do not keep it; null when
// there is no manager.
const Effects* hitEffects() {
  return BusManager::instance ? &BusManager::instance->hitEffects : nullptr;
}
}  // namespace

void BusController::playHitEffect() const {
  if (const Effects* effects = hitEffects()) playOneAtRandom(engine(), *effects);
}

// Works in stages that each stop at a missing piece: the hit sound needs no other object, engine
// wear needs one on a layer that counts, and the hit count also needs a level run.
void BusController::collisionEnter(const engine::Collision& collision) {
  SoundManager* sound = SoundManager::instance.get();
  if (sound != nullptr) sound->BusSound(sound->hit);
  if (collision.other == nullptr) return;
  const int layer = collision.other->layer();
  if (layer == kHarmlessLayer || layer == kTrailerLayer) return;
  explodeOnExplosiveContact(explosionParticle, collision);

  // A line still being spoken is not cut off by another hit, which then shows only the effect.
  // Otherwise PlayVoiceOver plays the effect itself once it has found a line, so it is not asked
  // for twice.
  if (sound != nullptr && sound->voiceover && sound->voiceover->playing())
    playHitEffect();
  else
    PlayVoiceOver(0);

  if (BusManager* busManager = BusManager::instance.get()) busManager->DamageBusEngine();
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  ++gc->hitCount;
  // On a level with failing brakes, the first contact that gets this far ends the run. The reason
  // is written before the level is failed.
  if (runningLevel() && runningLevel()->brakesFail) {
    setText(gc->failTxt, "Bus Got Crashed");
    gc->LevelFail();
  }
}

void BusController::PlayVoiceOver(int voiceType) {
  LevelRun* gc = levelRun();
  const engine::Handle<engine::Text> subtitle = gc != nullptr ? gc->voiceOverText : nullptr;
  setActive(subtitle, false);
  setActive(subtitle, true);
  engine::Engine& e = engine();
  // This seeds the engine's own generator, so the effect draws further down continue from the same
  // seed.
  e.random().setSeed(static_cast<uint64_t>(engine::WallClock::toTicks(e.wallClock().utcNow())));
  const size_t index =
      static_cast<size_t>(e.random().range(0, static_cast<int>(collisionsVoiceOvers.size())));

  const std::vector<VoiceOvers>* lines = voiceType == 2   ? &fineVoiceOvers
                                         : voiceType == 1 ? &pickupVoiceOvers
                                         : voiceType == 0 ? &collisionsVoiceOvers
                                                          : nullptr;
  // An unknown voice type leaves the list null, and an empty list fails the index test. In both
  // cases no line is spoken and the subtitle keeps its text, but the timer below still starts.
  if (lines != nullptr && index < lines->size()) {
    const VoiceOvers& line = (*lines)[index];
    if (SoundManager* sound = SoundManager::instance.get()) sound->VoiceOversSound(line.voiceOver);
    if (subtitle) {
      subtitle->font = gc == nullptr ? nullptr : voiceType == 1 ? gc->happyFont : gc->scaredFont;
      subtitle->text = line.voiceText;
      subtitle->color = engine::kWhite;
    }
    if (voiceType == 1 && BusManager::instance)
      playOneAtRandom(e, BusManager::instance->pickUPEffects);
    if (voiceType == 0) playHitEffect();
  }
  // Drops the hide call of an earlier line first. With lines at 0 s and 2 s, the first call would
  // otherwise hide the second subtitle at 3 s instead of 5 s.
  cancelCalls(kSubtitleTimer);
  callLater(kSubtitleTimer, kSubtitleSeconds, [subtitle] { setActive(subtitle, false); });
}

}  // namespace game
