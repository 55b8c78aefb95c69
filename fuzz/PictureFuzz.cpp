#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ImageDecoding.h"

// Downloaded cross-promotion pictures: any bytes give a picture whose pixels fill its size, or an
// error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto image = platform::decodeImage(bytes, "fuzz.png", error);
  if (image == nullptr) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
    __builtin_trap();
  return 0;
}
