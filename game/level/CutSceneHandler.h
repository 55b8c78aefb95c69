#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// A volume across the road that interrupts driving once per level run: the bus, its camera and
// the driving HUD make way for the cut-scene (the first child of this object) for `duration`
// seconds of real time, then come back. The legs' destinations are hidden meanwhile; only the
// current leg's comes back.
class CutSceneHandler : public engine::Component {
 public:
  float duration = 0;                   // seconds
  engine::ObjectHandle beforeCutscene;  // optional: switched off when the scene starts
  engine::ObjectHandle afterCutscene;   // optional: switched on when it ends
  bool once = false;                    // run-time: already played

  void triggerEnter(engine::SceneObject& other) override;

 private:
  void end(bool routeShown);
};

}  // namespace game
