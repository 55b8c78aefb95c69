/*
 * Holds a box or a triangle mesh and reports changes to the navigation mesh. The setters store
 * their values first and then call changed(), which marks the mesh only while the surface is
 * active; onEnable and onDisable mark it without that check.
 */
#include "engine/nav/NavSurface.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

NavSurface::NavSurface(Vec3 size, Vec3 center, bool walkable)
    : shape_(Shape::Box), size_(size), center_(center), walkable_(walkable) {}

NavSurface::NavSurface(std::vector<Vec3> vertices, std::vector<uint32_t> indices, bool walkable)
    : shape_(Shape::Mesh),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      walkable_(walkable) {}

void NavSurface::setBox(Vec3 size, Vec3 center) {
  shape_ = Shape::Box;
  size_ = size;
  center_ = center;
  vertices_.clear();
  indices_.clear();
  changed();
}

void NavSurface::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  // The box's size_ and center_ keep their old values here, so shape_ tells which fields count.
  shape_ = Shape::Mesh;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  changed();
}

void NavSurface::setWalkable(bool walkable) {
  walkable_ = walkable;
  changed();
}

// A surface that is off (or not yet on an object) is not in the mesh; its enable marks it.
void NavSurface::changed() {
  if (activeAndEnabled()) markNavMeshDirty(engine());
}

void NavSurface::onEnable() {
  markNavMeshDirty(engine());
}
void NavSurface::onDisable() {
  markNavMeshDirty(engine());
}

}  // namespace engine
