#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/CruiseHooks.h"

namespace engine {
class ParticleEffect;
class VehicleController;
}  // namespace engine

namespace game {

class TrailerStatusHandler;

// The bus's own systems as the driving HUD exposes them: engine start, engine health and the
// repair dialogue, cruise control, seat belt, radio, horn and control scheme. One per level
// scene, reached through `instance`.
class BusManager : public engine::Component, public CruiseHooks {
 public:
  static engine::Handle<BusManager> instance;

  engine::Handle<engine::VehicleController> vehicleController;  // run-time: the player bus's
  bool isSeatBeltOn = false;
  const engine::AudioClip* seatBeltSound = nullptr;
  const engine::AudioClip* trailerAttachSound = nullptr;
  int engineMaxHealth = 100;
  int engineCurrentHealth = 100;                     // set to engineMaxHealth when the scene starts
  engine::Handle<engine::Image> engineHealthFiller;  // fill = current / max
  engine::ObjectHandle lowHealthPopUp;               // the repair dialogue
  engine::Handle<engine::Text> lowHealthText;
  engine::Handle<engine::Text> repairCoinTxt;
  int repairCoinAmount = 0;
  int damagePerHit = 5;                              // engine health a counted hit takes
  std::vector<const engine::AudioClip*> radioClips;  // a clip's name is the station name
  int selectedRadioClip = 0;
  engine::Handle<engine::Text> soundNameText;
  engine::ObjectHandle cruiseScreen;
  engine::Handle<engine::Text> cruiseText;
  float cruiseMaxSpeed = 50;  // km/h
  bool onCruise = false;
  engine::ObjectHandle cruise;    // the cruise control widget
  engine::ObjectHandle seatBelt;  // belt animation panel: children 0 and 1 are the halves
  engine::Handle<engine::Button> seatBeltButton;
  engine::ObjectHandle startButton;           // the engine start button
  engine::ObjectHandle changeControlsButton;  // children 0 and 1 are its faces
  std::vector<engine::ObjectHandle> speedSprites;
  engine::Handle<engine::Text> speedText;
  engine::Handle<engine::Image> speedFiller;
  engine::Handle<engine::Image> fuelTankFiller;
  engine::Handle<engine::Image> parkFiller;
  engine::Handle<engine::AudioSource> brakesSound;
  engine::Handle<engine::AudioSource> brakesSoundLoop;  // the brake loop at stops
  engine::Handle<engine::AudioSource> reverseSound;
  engine::ObjectHandle tourists;  // carried
  std::vector<engine::Handle<engine::ParticleEffect>> hitEffects;
  std::vector<engine::Handle<engine::ParticleEffect>> pickUPEffects;
  engine::ObjectHandle animCam;  // the door camera used at stops

  // The engine start button.
  void StartEngine();
  // Engages cruise control at `cruiseMaxSpeed`.
  void StartCruise();
  // Switches cruise control off; callers test `onCruise` first.
  void CruiseButtonClicked();
  // The cruise set speed, in steps of 5 km/h between 5 and 80.
  void IncreaseSpeed();
  void DecreaseSpeed();
  void SelectStation(int index);
  // The next (right) or previous station, wrapping around the list.
  void ChangeRadioSound(bool right);
  void Horn();
  // Non-zero: touch-screen buttons; 0: the steering wheel.
  void ChangeControls(int i);
  void SeatBeltToggle();
  void Reset() {}

  // ---- Trailer cargo (BusTrailer.cpp).
  // The coupled trailer's report, every frame while coupled; repeats change nothing.
  void AssignTrailerData(TrailerStatusHandler& trailer);
  // The detach button, offered at the trailer's drop zone.
  void DetachTrailer();
  // The close button of the delivery dialogue.
  void CompleteDelivery();

  // ---- Engine health (BusEngineHealth.cpp).
  // One counted collision: 5 off the health; below a quarter the repair dialogue opens.
  void DamageBusEngine();
  // The HUD's repair button: opens the dialogue only below half health.
  void OpenRepairEngineDialogue();
  void PayRepair();
  void RewardedVideoRepairEngine();
  void RepairEngine();
  void CloseRepairEnginePanel();
  // Refreshes the health bar.
  void CalculateEngineHealthFiller(int maxHealth, int currentHealth);
  // Full health, the bar refreshed and calmed, the engine fire out: what every repair does.
  void restoreEngineHealth();

  bool cruiseEngaged() const override { return onCruise; }

  void wake() override;
  void start() override;

 private:
  void EndCruise();
  void applyCruiseSpeed();
  // The belt button turns red and pulses until the belt is fastened.
  void pulseSeatBeltButton();
  void seatBeltFastened();
  engine::Image* seatBeltImage() const;
  void openRepairDialogue(const char* message);
  bool duplicate_ = false;
};

}  // namespace game
