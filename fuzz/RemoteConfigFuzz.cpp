#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/ContentError.h"
#include "platform/LocalVantor.h"

// Served remote-configuration files come from outside: any bytes give values or a ContentError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)platform::LocalVantor::parseServed(text, "vantor.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
