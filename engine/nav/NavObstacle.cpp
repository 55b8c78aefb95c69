/*
 * Keeps the carved box; a resize while disabled is only stored, because onEnable marks the mesh
 * later anyway.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/nav/NavMesh.h"

namespace engine {

void NavObstacle::setBox(Vec3 size, Vec3 center) {
  size_ = size;
  center_ = center;
  if (activeAndEnabled()) markNavMeshDirty(engine());
}

void NavObstacle::onEnable() {
  markNavMeshDirty(engine());
}
void NavObstacle::onDisable() {
  markNavMeshDirty(engine());
}

}  // namespace engine
