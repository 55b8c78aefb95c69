#pragma once

#include "engine/core/Handle.h"
#include "game/shared/GameplayModel.h"
#include "game/shared/LevelModel.h"

namespace engine {
class Engine;
class VehicleController;
}  // namespace engine

namespace game {

class BusController;
class Parking;

// The level run as the bus, the stops and the stations see it: the gameplay screen's references
// and the few actions they call. The gameplay controller implements it; the modules below the
// level run reach it through `levelRun()`, never through the controller itself.
class LevelRun : public GameplayModel {
 public:
  virtual void LevelComplete() = 0;
  virtual void LevelFail() = 0;
  // Covers the screen and uncovers it again over `duration` seconds.
  virtual void DOFade(float duration) = 0;
  virtual void OpenDoors() = 0;
  virtual void ShowAll() = 0;
  // Shows or hides the button that detaches the towed trailer.
  virtual void DetachTrailerButtonStatus(bool status) = 0;
  virtual void DropComplete() = 0;
  virtual void CheckAllPassengerAboard() = 0;
  // Lets go of every driving input: the HUD's pedals and the vehicle's throttle and brake.
  virtual void releaseDrivingInputs() = 0;
  // The stop the passenger exchange acts on (null when none).
  virtual Parking* currentStop() const = 0;
  // The bus's parts (null when absent).
  virtual engine::VehicleController* vehicle() const = 0;
  virtual BusController* busController() const = 0;
};

// An engine service: the level run and the level that are running now. Both read empty outside
// a level and once their objects are gone.
struct RunningLevel {
  explicit RunningLevel(engine::Engine& /*engine*/) {}
  engine::Handle<LevelRun> run;
  engine::Handle<LevelModel> level;
};

// The running level run of the current engine, or null.
LevelRun* levelRun();
// The running level of the current engine, or null.
LevelModel* runningLevel();

}  // namespace game
