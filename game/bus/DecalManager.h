#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// The decals a bus carries, in item order: the garage's decal screen takes its items from here.
class DecalManager : public engine::Component {
 public:
  std::vector<engine::ObjectHandle> decalsList;
};

}  // namespace game
