#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelModel.h"

namespace game {

// Runs one level object: when the object is first switched on it becomes the running level and
// prepares the race, the station legs and the engine health; `SetLevel` sets up each leg.
class LevelController : public LevelModel {
 public:
  static engine::Handle<LevelController> instance;

  bool IsWashLevel = false;
  bool IsRepairLevel = false;
  int32_t stationInnerLevelIndex = 0;  // the leg whose destination is the station
  engine::ObjectHandle waypoints;      // the path to the station
  engine::ObjectHandle allPickUpPoints;
  engine::ObjectHandle allDropOffPoints;

  // Sets up leg `i` (always the current `innerLevelIndex`).
  void SetLevel(int i);
  // Moves on to the next leg: its objective when it has one, else straight to its set-up.
  void advanceLeg();
  // One tick of the race countdown.
  void StartRaceDelay();

  void wake() override;

 private:
  void stationLeg(const engine::ObjectHandle& station);
  void raceStart();
};

}  // namespace game
