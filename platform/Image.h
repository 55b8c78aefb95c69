#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A decoded picture in 8-bit RGBA, top row first: what an image download or an ad asset gives.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  std::string source;  // where it came from, for logs
};

}  // namespace platform
