#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Moves its own object from waypoint to waypoint of a path (a scene object whose children are the
// waypoints) at `speed` metres per game second, facing where it goes. Steps on game time, so it
// stands still while the time scale is 0, and only while it is enabled.
class WaypointMover : public Component {
 public:
  float speed = 2.0f;
  // Starting walks from where the object stands to the first waypoint; otherwise the object is
  // placed on the first waypoint and heads for the second.
  bool moveToPathStart = false;
  // Enabling the mover starts the move along its path (keep it disabled until it should go).
  bool startOnEnable = true;
  // After the last waypoint, go on to the first and round again; the end is then never reached.
  bool loop = false;
  bool faceAlongPath = true;

  // Raised once when the last waypoint is reached.
  Event<> pathEnded;

  void setPath(SceneObject* path) { path_ = path; }
  SceneObject* path() const { return path_.get(); }

  // Starts from the beginning of the path (see moveToPathStart); a path without waypoints, or
  // none at all, leaves the mover stopped.
  void startMove();
  // Stops and forgets the progress; the object stays where it is.
  void stop();
  // Holds the move where it is until resume(); resuming a stopped mover does nothing.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  // Stops and places the object on the first waypoint, facing the second.
  void resetToStart();

  bool moving() const { return moving_; }
  bool paused() const { return paused_; }
  // The waypoint being headed for.
  size_t targetWaypoint() const { return target_; }

  void onEnable() override;
  void step() override;

 private:
  void advance(float distance);
  // Heads for the next waypoint; true when the end of the path is reached.
  bool arrive(size_t waypointCount);

  ObjectHandle path_;
  std::vector<Vec3> points_;  // the path's waypoints, read anew each step into this buffer
  size_t target_ = 0;
  bool moving_ = false;
  bool paused_ = false;
};

}  // namespace engine
