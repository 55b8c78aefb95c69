#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/ContentError.h"
#include "game/services/ServiceContent.h"

// services.json: any bytes give the service layer's values or a ContentError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto content = game::ServiceContent::parse(text, game::ServiceContent::kFileName);
    for (const auto& [name, value] : content.utility)
      (void)content.textOf(name);
  } catch (const engine::ContentError&) {
  }
  return 0;
}
