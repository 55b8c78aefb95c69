#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A cut-scene's camera flight: each time its object comes on it flies from the first point of
// `path` to the last at an even pace over `duration` seconds of real time (a cut-scene runs on
// while the game is paused), looking at `target` all the way, and then holds the last view.
class CutSceneCamera : public engine::Component {
 public:
  std::vector<engine::Vec3> path;  // world points, at least two
  engine::Vec3 target{0, 0, 0};
  float duration = 1;  // seconds

  void onEnable() override;
  void lateStep() override;

 private:
  void place(float fraction);

  double startedAt_ = 0;
};

}  // namespace game
