#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

namespace game {

// A stop on the trigger volume of its object: when the player bus arrives it is parked on the
// spot, passengers board or alight on the player's command, and the stop hands over to the next
// leg. Layout: child 0 is the ground marker, child 1 holds the spawn anchors (its i-th child
// receives waiting passenger i), child 2 carries the sprite (an Image) that turns green on a
// finish. A stop sets itself up when first switched on, from the gameplay controller, which must
// therefore have woken first (create it before any stop that starts switched on).
//
// Passenger models (LevelRun::tourists, prisnors, kids) are tagged "Passenger" and
// carry a BoxCollider on a kinematic RigidBody of their own (so the collider never joins the
// bus's body when they sit down), an AnimationController with "walk" and "sit", and a
// WaypointMover that starts switched off with startOnEnable on.
class Parking : public engine::Component {
 public:
  bool isFreeModeSpot = false;       // free drive / city tour spot, not tied to a leg
  engine::ObjectHandle endingPoint;  // free-mode: the spot that follows this one
  bool isStart = false;              // boarding stop
  bool isEnd = false;                // alighting stop
  bool isService = false;            // carried
  bool isParking = false;            // parking finish: arriving completes the level
  bool isFuel = false;
  bool isRefreshment = false;
  int passengersAtStation = 0;
  int passengersWereInBus = 0;      // run-time
  int passengersWereAtStation = 0;  // run-time: the configured count before clamping
  std::vector<engine::ObjectHandle> touristsSpawnPositions;  // its length; the door camera's side
  std::vector<engine::ObjectHandle> tourists;   // run-time: the passengers handled here
  engine::ObjectHandle bus;                     // run-time, from the gameplay controller
  engine::ObjectHandle busCamera;               // run-time
  engine::ObjectHandle busCanvas;               // run-time
  engine::Handle<engine::Image> parkingFiller;  // run-time
  bool fuelComplete = false;                    // carried
  bool once = false;                            // run-time: a stop serves one arrival
  int tempPI = 0;                               // run-time: next passenger to step off

  void SkipPassenger(bool isON);
  void RefreshmentTimer();
  void ShowOpenDoorsButton();
  void DoorOpenAnimation();
  void DoorCloseAnimation();
  void StartAnimation();
  void PlayVoiceover();
  void StopAnimation();
  engine::Sequence PassengerOff(int i);

  void wake() override;
  void triggerEnter(engine::SceneObject& other) override;

 private:
  void afterArrivalFade();
  // Parks the bus on a finish and completes the level `closeDelay` seconds later.
  void finish(float closeDelay);
  void startFuelAnimation();
  void startWalking(engine::SceneObject* path, int count, bool board);
  void giveBackInput();
  void startDriving();
};

}  // namespace game
