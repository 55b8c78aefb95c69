#pragma once

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Where an eye moving from `from` (what it looks at) out to `to` must stop so that a ball of
// `radius` around it touches no solid geometry: `to` when the way is clear, else the last clear
// point on the way. Cameras use it so that nothing comes between them and what they look at.
Vec3 clearViewPoint(PhysicsWorld& world, Vec3 from, Vec3 to, float radius,
                    const RaycastOptions& options = {});

}  // namespace engine
