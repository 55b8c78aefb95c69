#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/passengers/DestinationIndicatorHooks.h"

namespace game {

class GameplayController;

// A destination's marker on the screen: pinned over the destination, kept inside the screen's
// edges (and out of its top 13 %), flipped to the other edge when the destination is behind the
// camera, labelled with the distance left to the destination's area. Hidden while the picture is
// drawn from another camera than the bus's.
class DestinationIndicator : public engine::Component, public DestinationIndicatorHooks {
 public:
  engine::Handle<engine::Image> arrow;
  engine::Handle<engine::Text> distanceTextInput;
  float offset_x = 0, offset_y = 0, offset_z = 0;
  int32_t destinationPointRadius = 4;
  engine::ObjectHandle player;
  engine::Handle<engine::Camera> playerCam;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;  // run-time
  engine::Handle<GameplayController> gc;

  void ShowArrow() override;
  // "412m" below a kilometre, else "1.25Km".
  static std::string DistanceText(float metres);

  void start() override;
  void step() override;
  void lateStep() override;

 private:
  void findPlayer();
  void placeMarker(engine::Vec2 screenPoint);
};

}  // namespace game
