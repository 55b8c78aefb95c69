#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// The one player of the game's non-positional sounds: music and radio, weather loops, clicks,
// payments and coins, objective and level-result stings, bus sounds and driver voice-overs. The
// first one created serves every scene; later ones remove themselves.
//
// To play a source restarts it with its assigned clip; a one-shot plays the given clip on the
// source beside whatever it is playing, without replacing its clip. Missing sources or clips
// make an operation do nothing.
class SoundManager : public engine::Component {
 public:
  static engine::Handle<SoundManager> instance;

  // Sources (their clips, volumes and loops are scene data).
  engine::Handle<engine::AudioSource> bg;  // background music and the bus radio
  engine::Handle<engine::AudioSource> weather;
  engine::Handle<engine::AudioSource> button;  // clicks and the payment sound
  engine::Handle<engine::AudioSource> whoosh;
  engine::Handle<engine::AudioSource> objective;  // objective voice clips and purchases
  engine::Handle<engine::AudioSource> voiceover;
  engine::Handle<engine::AudioSource> levelStatus;
  engine::Handle<engine::AudioSource> bus;  // engine start, horn, seat belt, trailer, hit
  engine::Handle<engine::AudioSource> coin;
  engine::Handle<engine::AudioSource> fuel;
  engine::Handle<engine::AudioSource> coins;
  engine::Handle<engine::AudioSource> npcScream;
  engine::Handle<engine::AudioSource> confettiSound;

  // Clips. `brakes` and `reverse` are carried for the scenes; nothing here plays them.
  const engine::AudioClip* fail = nullptr;
  const engine::AudioClip* complete = nullptr;
  const engine::AudioClip* menu = nullptr;
  const engine::AudioClip* panic = nullptr;
  const engine::AudioClip* pay = nullptr;
  const engine::AudioClip* engineStart = nullptr;
  const engine::AudioClip* brakes = nullptr;
  std::vector<const engine::AudioClip*> horn;  // one per selectable horn
  const engine::AudioClip* reverse = nullptr;
  const engine::AudioClip* hit = nullptr;
  const engine::AudioClip* wind = nullptr;
  const engine::AudioClip* rain = nullptr;

  void CoinSound();
  void FuelSound();
  void CoinsSound();
  void ButtonSound();
  void PaySound();
  void NpcScream(const engine::AudioClip* clip);
  void CongratsSound(const engine::AudioClip* clip);
  void WhooshSound();
  void ObjectiveSound(const engine::AudioClip* clip);
  void LevelStatusSound(const engine::AudioClip* clip);
  // Bus sounds and voice-overs never interrupt or queue: asked for while their source is
  // playing, they are dropped.
  void BusSound(const engine::AudioClip* clip);
  void VoiceOversSound(const engine::AudioClip* clip);
  void playBG(const engine::AudioClip* clip, float volume);
  void stopBG();
  void playWeather(const engine::AudioClip* clip);
  void stopWeather();

  void wake() override;
};

}  // namespace game
