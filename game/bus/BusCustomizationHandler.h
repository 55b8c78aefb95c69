#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/Texture.h"

namespace game {

// On a level's bus: shows the decal selected in the garage for the bus of the run.
class BusCustomizationHandler : public engine::Component {
 public:
  engine::ObjectHandle Decal;  // its first four children are the decals

  void start() override;
};

// On a level's bus: puts the body texture selected in the garage on the bus's material.
class ItemTextureHandler : public engine::Component {
 public:
  std::string itemName;  // the bus index and "BusTexture": "0BusTexture"
  std::vector<std::shared_ptr<engine::Texture>> itemTextures;
  std::shared_ptr<engine::Material> mat;

  void start() override;
};

}  // namespace game
