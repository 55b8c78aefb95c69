#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/map/MinimapModel.h"

namespace engine {

class MinimapItem;

// The minimap: a disc of `viewRadius` metres around the object it follows (usually a camera
// carried by the player's bus), turned so that the way it faces points up. It shows the
// MinimapItems and the shown MinimapRoutes of active objects; model() gathers them for drawing.
class Minimap : public Component {
 public:
  float viewRadius = 120;
  // Off: north (+z) stays up and only the centre follows.
  bool rotateWithView = true;

  // Follows this object's position and heading; none: the minimap's own object.
  void follow(SceneObject* view) { view_ = view; }
  SceneObject* following() const { return view_.get(); }

  void highlight(MinimapItem& item);

  MinimapModel model() const;

 private:
  ObjectHandle view_;
};

}  // namespace engine
