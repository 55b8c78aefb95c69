#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/ContentError.h"
#include "platform/AdUnitBehaviour.h"

// adnetwork.json in the data directory steers the local ad network: any bytes give a
// configuration or a ContentError, and every behaviour read from it can be looked up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto config =
        platform::AdNetworkConfig::parse(text, platform::AdNetworkConfig::kFileName);
    for (const auto& [id, behaviour] : config.units)
      (void)config.behaviourOf(id);
    (void)config.behaviourOf("unknown unit");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
