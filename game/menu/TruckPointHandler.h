#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"

namespace game {

// A bus bay of the garage: its marker shows whether its bus is open (owned or on trial); the
// garage's "Player" object driving in puts the bay's bus under view.
class TruckPointHandler : public engine::Component {
 public:
  bool isUnlocked = false;
  engine::ObjectHandle lockGO;
  std::string unlockedMaterial, lockedMaterial;
  int index = 0;
  engine::Handle<engine::Visual> capsule;

  void wake() override { SetPointColor(); }
  void SetPointColor();
  void triggerEnter(engine::SceneObject& other) override;
  void triggerExit(engine::SceneObject& other) override;
};

}  // namespace game
