#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// The gameplay scene's own camera, below every other: while another camera draws it takes that
// camera's view, and when none is left (the level's end hides the bus and its camera; a leg's
// objective can open after the door camera and before the chase camera) it holds the last view,
// so the world stays behind the panels. Before any other camera has drawn it looks at the
// level's start from where the chase camera will stand.
class SceneCamera : public engine::Component {
 public:
  // Below the chase camera (0) and the door camera (1).
  static constexpr int kDepth = -1;
  float clearance = 0;
  std::vector<std::string> passThroughTags;
  void lateStep() override;
  // Whether it has taken another camera's view yet.
  bool holdsAView() const { return taken_; }

 private:
  void lookAtTheStart();
  bool taken_ = false;
};

}  // namespace game
