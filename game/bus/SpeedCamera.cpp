/*
 * Measures the player bus as it enters and, above the limit, holds it, releases its driving inputs
 * and opens the fine panel. `fined` is set only once every check has passed, so a slow pass leaves
 * the camera armed.
 */
#include "game/bus/SpeedCamera.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusHold.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void SpeedCamera::triggerEnter(engine::SceneObject& other) {
  if (other.tag() != "Player" || fined) return;
  LevelRun* gc = levelRun();
  if (gc == nullptr || gc->levelCompleted || !gc->Challan) return;
  const engine::VehicleController* vehicle = gc->vehicle();
  if (vehicle == nullptr) return;
  // The sign is dropped: with a limit of 30, a speed of -35 is fined, while exactly 30 passes.
  const float kmh = std::abs(vehicle->speed());
  if (kmh <= limitKmh) return;
  fined = true;
  engine().log().info("Speed camera: " + std::to_string(std::lround(kmh)) + " km/h where " +
                      std::to_string(std::lround(limitKmh)) + " is allowed");
  // Stopped as at a toll booth; paying or the video gives the bus back.
  holdBusForPayment(*gc);
  gc->releaseDrivingInputs();
  setActive(gc->Challan, true);
}

}  // namespace game
