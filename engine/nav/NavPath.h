#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavPathStatus {
  None,      // start or end is off the mesh, or there is no mesh
  Partial,   // the end cannot be reached from the start; corners lead to the closest point
  Complete,  // corners lead from the start to the end
};

// The result of a path query: the corners of the straight path, start and end included.
struct NavPath {
  NavPathStatus status = NavPathStatus::None;
  std::vector<Vec3> corners;

  bool found() const { return status == NavPathStatus::Complete; }
  void clear() {
    status = NavPathStatus::None;
    corners.clear();
  }
  // Length of the polyline through the corners.
  float length() const;
};

// Length of a polyline.
float polylineLength(const std::vector<Vec3>& points);

}  // namespace engine
