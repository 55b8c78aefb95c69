#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Carries its own object, and so whatever rides on it as a child, along a path (a scene object
// whose children are the waypoints) at `speed` metres per game second, facing the way it goes.
// Speed 0 stands still; a negative speed runs backwards. Steps on game time while enabled.
class PathCart : public Component {
 public:
  float speed = 1.0f;
  // Runs on from the last waypoint back to the first, for ever; otherwise it stops at an end.
  bool loop = false;

  void setPath(SceneObject* path) { path_ = path; }
  SceneObject* path() const { return path_.get(); }
  // Metres along the path from its first waypoint.
  float distance() const { return distance_; }
  void setDistance(float metres) { distance_ = metres; }

  void step() override;

 private:
  ObjectHandle path_;
  std::vector<Vec3> points_;  // the path's waypoints, read anew each step into this buffer
  float distance_ = 0;
};

}  // namespace engine
