/*
 * Builds a fresh snapshot of the minimap on each model() call. The centre, heading and radius are
 * filled in first because toMap() reads them for each marker and route corner that follows.
 * Nothing is kept between calls.
 */
#include "engine/map/Minimap.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/map/MinimapItem.h"
#include "engine/map/MinimapRoute.h"

namespace engine {

void Minimap::highlight(MinimapItem& item) {
  item.highlighted = true;
}

MinimapModel Minimap::model() const {
  MinimapModel m;
  const Transform& view = view_ ? view_->transform() : transform();
  const Vec3 at = view.position();
  const Vec3 f = view.forward();
  m.center = Vec2(at.x, at.z);
  // The angle runs from +z towards +x, so a view facing +x has heading 90. One facing straight up
  // or down has no heading, and north stays up.
  m.heading = rotateWithView && (f.x != 0 || f.z != 0) ? glm::degrees(std::atan2(f.x, f.z)) : 0;
  m.viewRadius = viewRadius > 0 ? viewRadius : 1;

  const SceneObject& followed = view_ ? *view_.get() : object();
  for (const MinimapItem* item : engine().findObjectsOfType<MinimapItem>()) {
    if (!item->enabled()) continue;
    MinimapModel::Item out;
    out.world = item->transform().position();
    out.followed = &item->object() == &followed || followed.isChildOf(item->object());
    const Vec3 faces = item->transform().forward();
    // Wraps the difference into -180 to 180: a marker facing -10 under heading 175 turns by 175,
    // not -185.
    out.turn = std::remainder(glm::degrees(std::atan2(faces.x, faces.z)) - m.heading, 360.0f);
    out.map = m.toMap(out.world);
    out.sprite = item->sprite;
    out.color = item->color;
    out.highlighted = item->highlighted;
    out.size = item->highlighted ? item->highlightSize : item->size;
    // The disc's edge is at length 1. Dividing by the length keeps the direction, so (3, 4) is
    // pinned at (0.6, 0.8).
    if (const float r = glm::length(out.map); r > 1) {
      if (!item->highlighted) continue;
      out.map /= r;
      out.pinnedToEdge = true;
    }
    m.items.push_back(std::move(out));
  }

  for (const MinimapRoute* route : engine().findObjectsOfType<MinimapRoute>()) {
    if (!route->visible()) continue;
    MinimapModel::Route out;
    out.world = route->path().corners;
    out.map.reserve(out.world.size());
    for (Vec3 p : out.world)
      out.map.push_back(m.toMap(p));
    out.color = route->color;
    out.width = route->width;
    m.routes.push_back(std::move(out));
  }
  return m;
}

}  // namespace engine
