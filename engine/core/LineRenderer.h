#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A ribbon laid flat over the ground along a list of world points, its corners rounded so a
// polyline reads as one route. The desktop renderer draws it; headless runs carry it unused.
class LineRenderer : public Component {
 public:
  float width = 1;          // metres across
  float heightOffset = 0;   // drawn this far above every point
  float cornerRadius = 3;   // metres of each corner given to its rounding; 0 keeps it sharp
  float textureLength = 0;  // metres per repeat of the texture along the line; 0: the width
  Color color{1, 1, 1, 1};  // tint under the material's own
  std::string material;     // optional named material (texture, tint, scrolling offset)

  int positionCount() const { return static_cast<int>(points_.size()); }
  // Growing keeps the old points and adds new ones at the origin.
  void setPositionCount(int count) {
    points_.resize(static_cast<size_t>(std::max(count, 0)));
    touch();
  }
  // Out of range: ignored (set) or the origin (read).
  void setPosition(int i, Vec3 point) {
    if (i < 0 || i >= positionCount() || points_[static_cast<size_t>(i)] == point) return;
    points_[static_cast<size_t>(i)] = point;
    touch();
  }
  Vec3 position(int i) const {
    return i >= 0 && i < positionCount() ? points_[static_cast<size_t>(i)] : Vec3{0, 0, 0};
  }
  void setPositions(std::vector<Vec3> points) {
    points_ = std::move(points);
    touch();
  }
  const std::vector<Vec3>& positions() const { return points_; }
  // Changes with every change of the points, and differs between lines, so a renderer can keep
  // a line's mesh until it changes.
  uint64_t revision() const { return revision_; }

 private:
  void touch() { revision_ = nextRevision()++; }
  static uint64_t& nextRevision() {
    static uint64_t next = 1;
    return next;
  }

  std::vector<Vec3> points_;
  uint64_t revision_ = nextRevision()++;
};

}  // namespace engine
