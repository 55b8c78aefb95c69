/*
 * Fills a progress ring while a trailer or the player's bus stays in the zone, then ends the level
 * or offers to detach the trailer. triggerStay chooses the case by layer or tag and calls fill,
 * which reports true once the ring is full. The ring belongs to BusManager and is shared between
 * zones, so onEnable empties it.
 */
#include "game/passengers/DropPointHandler.h"

#include <algorithm>

#include "engine/physics/Colliders.h"
#include "engine/ui/Image.h"
#include "game/bus/BusManager.h"
#include "game/bus/Layers.h"
#include "game/passengers/ZonePlatform.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/ModeTable.h"

namespace game {
namespace {

engine::Image* ring() {
  BusManager* manager = BusManager::instance.get();
  return manager != nullptr ? manager->parkFiller.get() : nullptr;
}

}  // namespace

void DropPointHandler::onEnable() {
  if (engine::Image* filler = ring()) filler->setFillAmount(0);
  if (dropPlatform) pulseZonePlatform(*dropPlatform);
  setActive(arrow, true);
}

void DropPointHandler::triggerEnter(engine::SceneObject& other) {
  rb = other;
}

bool DropPointHandler::fill() {
  engine::Image* filler = ring();
  if (filler == nullptr) return false;
  filler->object().setActive(true);
  // Single-precision steps, held at 1 so the last one lands on it exactly.
  filler->setFillAmount(std::min(filler->fillAmount() + dropAmplitude, 1.0f));
  // With a dropAmplitude of 0.3 the fourth step would reach about 1.2 and is held at 1. Without
  // that limit this exact comparison could miss.
  return filler->fillAmount() == 1.0f;
}

void DropPointHandler::close() {
  // Switching the collider off stops further contacts, so a full ring gives its result once.
  if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void DropPointHandler::triggerStay(engine::SceneObject& other) {
  LevelRun* run = levelRun();
  if (other.layer() == kTrailerLayer) {
    if (!fill()) return;
    if (run != nullptr && modeInfo(run->currentMode).detachesAtDropZones) {
      // Ends the pulse that onEnable started.
      if (dropPlatform) settleZonePlatform(*dropPlatform, 0.5f);
      if (engine::Image* filler = ring()) filler->object().setActive(false);
      setActive(arrow, false);
      run->DetachTrailerButtonStatus(true);
    } else {
      if (engine::Image* filler = ring()) filler->object().setActive(false);
      setActive(arrow, false);
      if (run != nullptr) run->LevelComplete();
    }
    close();
  } else if (isPark && other.tag() == "Player") {
    if (!fill()) return;
    if (engine::Image* filler = ring()) filler->object().setActive(false);
    setActive(arrow, false);
    if (run != nullptr) run->LevelComplete();
    close();
  }
}

}  // namespace game
