#pragma once

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/shared/LevelModel.h"

namespace game {

// Runs one level object: when the object is first switched on it becomes the running level and
// prepares the race, the station legs and the engine health; `SetLevel` sets up each leg.
class LevelController : public LevelModel {
 public:
  static engine::Handle<LevelController> instance;

  // Sets up leg `i` (always the current `innerLevelIndex`).
  void SetLevel(int i);
  void advanceLeg() override;
  // One tick of the race countdown.
  void StartRaceDelay();

  void wake() override;

 private:
  void stationLeg(const engine::ObjectHandle& station);
  void raceStart();
};

}  // namespace game
