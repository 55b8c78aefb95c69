/*
 * Turns named sound requests into operations on audio sources. The small helpers below differ in
 * whether they restart a source, overlay a clip on it, or drop the request while it is busy, and
 * the public methods choose between them. Each helper tests its handle first, so a source that is
 * not there is skipped. wake() settles which object is the shared instance before others use it.
 */
#include "game/presentation/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"

namespace game {

engine::Handle<SoundManager> SoundManager::instance;

namespace {
const engine::StaticReset reset([] { SoundManager::instance.reset(); });

using Source = engine::Handle<engine::AudioSource>;

void play(const Source& s) {
  if (auto* src = s.get()) src->play();
}
void oneShot(const Source& s, const engine::AudioClip* clip) {
  if (auto* src = s.get()) src->playOneShot(clip);
}
void oneShotUnlessPlaying(const Source& s, const engine::AudioClip* clip) {
  if (auto* src = s.get(); src != nullptr && !src->playing()) src->playOneShot(clip);
}
// The clip stays assigned afterwards, unlike with a one-shot, so a later plain play() on the same
// source would repeat it.
void assignAndPlay(const Source& s, const engine::AudioClip* clip) {
  if (auto* src = s.get()) {
    src->setClip(clip);
    src->play();
  }
}
void stop(const Source& s) {
  if (auto* src = s.get()) src->stop();
}
}  // namespace

void SoundManager::wake() {
  if (instance && instance.get() != this) {
    // Destruction waits for the end of the frame; switching the object off first keeps the
    // duplicate silent and out of every search until then.
    object().setActive(false);
    object().destroy();
    return;
  }
  // Not reached by a duplicate, which has returned above and so can neither replace the handle nor
  // be kept across loads.
  instance = this;
  engine().keepAcrossLoads(object());
}

void SoundManager::CoinSound() {
  play(coin);
}
void SoundManager::FuelSound() {
  play(fuel);
}
void SoundManager::CoinsSound() {
  play(coins);
}
void SoundManager::ButtonSound() {
  play(button);
}
// Borrows the button source as a one-shot, which leaves the click clip assigned for the next
// ButtonSound().
void SoundManager::PaySound() {
  oneShot(button, pay);
}
void SoundManager::NpcScream(const engine::AudioClip* clip) {
  assignAndPlay(npcScream, clip);
}
void SoundManager::CongratsSound(const engine::AudioClip* clip) {
  assignAndPlay(confettiSound, clip);
}
void SoundManager::WhooshSound() {
  play(whoosh);
}
void SoundManager::ObjectiveSound(const engine::AudioClip* clip) {
  oneShot(objective, clip);
}
void SoundManager::LevelStatusSound(const engine::AudioClip* clip) {
  oneShot(levelStatus, clip);
}
void SoundManager::BusSound(const engine::AudioClip* clip) {
  oneShotUnlessPlaying(bus, clip);
}
void SoundManager::VoiceOversSound(const engine::AudioClip* clip) {
  oneShotUnlessPlaying(voiceover, clip);
}

void SoundManager::playBG(const engine::AudioClip* clip, float volume) {
  if (auto* src = bg.get()) {
    src->setVolume(volume);
    src->setClip(clip);
    src->play();
  }
}

void SoundManager::stopBG() {
  stop(bg);
}
void SoundManager::playWeather(const engine::AudioClip* clip) {
  assignAndPlay(weather, clip);
}
void SoundManager::stopWeather() {
  stop(weather);
}

}  // namespace game
