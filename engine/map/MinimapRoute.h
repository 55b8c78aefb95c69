#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavPath.h"

namespace engine {

// A route on the minimap from a starting point to a destination point (scene objects, followed
// as they move), computed along the navigation mesh. While shown it is recomputed whenever either
// end has moved by `replanDistance` or the mesh has changed. Only a route that reaches its
// destination is shown: a cut-off destination shows none.
class MinimapRoute : public Component {
 public:
  Color color{0.2f, 0.6f, 1.0f, 1.0f};
  float width = 4;           // minimap pixels
  float replanDistance = 1;  // metres

  void setStartPoint(SceneObject* start);
  void setDestinationPoint(SceneObject* destination);
  void clearDestinationPoint() { setDestinationPoint(nullptr); }
  SceneObject* startPoint() const { return start_.get(); }
  SceneObject* destinationPoint() const { return destination_.get(); }

  void calculateAndShow();
  void stopAndHide();
  bool shown() const { return shown_; }
  // The last computed path (empty while hidden or without both ends).
  const NavPath& path() const { return path_; }
  // Shown, active and holding a path that reaches the destination.
  bool visible() const { return shown_ && activeAndEnabled() && path_.found(); }

  void lateStep() override;

 private:
  void replan();
  bool stale() const;

  ObjectHandle start_;
  ObjectHandle destination_;
  NavPath path_;
  Vec3 plannedFrom_{0, 0, 0};
  Vec3 plannedTo_{0, 0, 0};
  uint64_t plannedGeneration_ = 0;
  bool shown_ = false;
  bool endsChanged_ = true;
};

}  // namespace engine
