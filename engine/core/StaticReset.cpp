/*
 * Collects reset callbacks in a list built on first use, so objects registering during static
 * initialisation find it ready whatever their order.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& registry() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) {
  registry().push_back(std::move(reset));
}

void StaticReset::runAll() {
  for (auto& r : registry())
    r();
}

}  // namespace engine
