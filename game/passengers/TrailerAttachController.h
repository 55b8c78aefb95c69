#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"

namespace game {

// The coupling zone in front of a parked trailer: when the bus backs into it, a short cut-scene
// seen from `cutsceneCam` moves the bus onto the coupling (`cutsceneSeconds`), then hands the
// view and the HUD back to the player.
class TrailerAttachController : public engine::Component {
 public:
  engine::Handle<engine::Visual> dropPlatform;
  engine::ObjectHandle arrow;
  engine::ObjectHandle cutsceneCam;
  engine::ObjectHandle trailerPoint;  // the trailer's coupling point, which the bus's must meet
  float cutsceneSeconds = 2;
  float holdSeconds = 0.5f;  // the coupled pair is shown this long before play resumes

  void onEnable() override;
  void triggerEnter(engine::SceneObject& other) override;

 private:
  void endCutscene();
  bool playing_ = false;
};

}  // namespace game
