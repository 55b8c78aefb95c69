#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the minimap shows this frame, as plain data for a face to draw. Map coordinates are
// relative to the minimap's centre in units of its radius: x to the right, y up (the way the view
// faces); the unit circle is the visible disc.
struct MinimapModel {
  struct Item {
    Vec3 world{0, 0, 0};
    Vec2 map{0, 0};
    std::string sprite;
    Color color{};
    float size = 0;  // the highlight size for highlighted items
    bool highlighted = false;
    bool pinnedToEdge = false;  // highlighted, out of view, drawn on the edge towards it
    bool followed = false;      // on the object the minimap follows or one of its parents
    float turn = 0;             // degrees clockwise from the minimap's up to where it faces
  };
  struct Route {
    std::vector<Vec3> world;
    std::vector<Vec2> map;  // not clipped: the face clips to the disc
    Color color{};
    float width = 0;
  };

  Vec2 center{0, 0};     // world x, z
  float heading = 0;     // degrees, the world yaw that points up on the minimap
  float viewRadius = 1;  // world metres from the centre to the edge
  std::vector<Item> items;
  std::vector<Route> routes;

  Vec2 toMap(Vec3 world) const;
};

}  // namespace engine
