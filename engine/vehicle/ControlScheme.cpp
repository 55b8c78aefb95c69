/*
 * Keeps one steering choice for the whole process and gives StaticReset a function that restores
 * touch buttons.
 */
#include "engine/vehicle/ControlScheme.h"

#include "engine/core/StaticReset.h"

namespace engine {

namespace {
ControlScheme g_scheme = ControlScheme::TouchButtons;
const StaticReset resetScheme([] { g_scheme = ControlScheme::TouchButtons; });
}  // namespace

ControlScheme controlScheme() {
  return g_scheme;
}
void setControlScheme(ControlScheme scheme) {
  g_scheme = scheme;
}

}  // namespace engine
