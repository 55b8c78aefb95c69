#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/bus/StationType.h"

namespace game {

// The bay of a service station (wash, repair or fuel pump): the player bus that enters its
// trigger is parked on it and offered the service for coins or a rewarded video. The bay stays
// disarmed after a visit until the bus passes the yard entrance (StationDoorHandler) again.
class StationController : public engine::Component {
 public:
  bool isDoorPoint = false;  // carried
  StationType stationType = StationType::wash;
  engine::Handle<engine::AnimationController> worker;  // optional; bool "work" while serving
  engine::ObjectHandle payPopUp;                       // run-time: the shared pay popup
  engine::Handle<engine::Button> payBtn;               // run-time
  engine::Handle<engine::Text> descriptionTxt;         // run-time
  engine::Handle<engine::Text> priceTxt;               // run-time
  int32_t price = 0;
  std::vector<engine::ObjectHandle> particles;        // each carries a ParticleEffect
  engine::Handle<engine::AudioSource> myAudioSource;  // run-time: the one on this object
  engine::ObjectHandle pointIndicator;                // the bay's marker
  engine::ObjectHandle door;                          // carried
  engine::ObjectHandle point;                         // run-time: this object, where the bus parks
  engine::ObjectHandle bus;                           // run-time: the player bus

  void PayButtonClicked();
  void WatchVideo();
  void ClosePopUP();
  // Performs the service, after a payment or a watched video.
  void RepairAndWashAndRefuel();
  void WashBus();
  void RepairBus();
  void RefuelBus();
  void StopWash();
  void StopRepair();
  void RemoveOnClickEvents();

  void start() override;
  void triggerEnter(engine::SceneObject& other) override;
  // Done for this level: a wash or repair level's station serves once and then stays away.
  bool retired() const { return retired_; }

 private:
  engine::Sequence WashRoutine();
  engine::Sequence RepairRoutine();
  engine::Sequence disablePopup(float delay);
  void parkBus();
  void offerService();
  void wireButtons();
  void playParticles(bool on) const;
  void setWorking(bool on) const;
  void fillStationBar();
  // The end of every service: the popup's message, the HUD and engine back, the buttons cleared.
  void finishService(const char* message);
  // On the level whose objective this service is, the next leg starts.
  void advanceLevel() const;

  bool retired_ = false;
};

}  // namespace game
