/*
 * Keeps a shown route's path up to date. Setters only raise a flag; lateStep() asks stale() each
 * time and replans at most once, however many changes came before it. replan() records the ends
 * and mesh generation it used, and stale() compares against those.
 */
#include "engine/map/MinimapRoute.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void MinimapRoute::setStartPoint(SceneObject* start) {
  start_ = start;
  endsChanged_ = true;
}

void MinimapRoute::setDestinationPoint(SceneObject* destination) {
  destination_ = destination;
  endsChanged_ = true;
}

void MinimapRoute::calculateAndShow() {
  shown_ = true;
  replan();
}

void MinimapRoute::stopAndHide() {
  shown_ = false;
  path_.clear();
}

void MinimapRoute::lateStep() {
  if (shown_ && stale()) replan();
}

bool MinimapRoute::stale() const {
  if (endsChanged_) return true;
  // An end destroyed since the last plan leaves nothing to show.
  if (!start_ || !destination_) return !path_.corners.empty();
  const NavMesh* mesh = engine().findService<NavMesh>();
  if (mesh != nullptr && (mesh->dirty() || mesh->generation() != plannedGeneration_)) return true;
  // Distances are measured from the last planned ends, not the last step, so slow movement adds up
  // until it triggers a replan.
  return glm::distance(start_->transform().position(), plannedFrom_) >= replanDistance ||
         glm::distance(destination_->transform().position(), plannedTo_) >= replanDistance;
}

void MinimapRoute::replan() {
  // Cleared even when an end is missing; otherwise lateStep() would replan every time until both
  // ends were set.
  endsChanged_ = false;
  path_.clear();
  if (!start_ || !destination_) return;
  plannedFrom_ = start_->transform().position();
  plannedTo_ = destination_->transform().position();
  NavMesh& mesh = engine().service<NavMesh>();
  mesh.calculatePath(plannedFrom_, plannedTo_, path_);
  plannedGeneration_ = mesh.generation();
}

}  // namespace engine
