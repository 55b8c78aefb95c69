#include "platform/ImageDecoding.h"

#include <stb_image.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace platform {

std::shared_ptr<const Image> decodeImage(std::string_view bytes, const std::string& source,
                                         std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "Cannot decode the image at " + source + ": " + why;
    return nullptr;
  };
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("too large");
  int w = 0, h = 0, channels = 0;
  // A few bytes can claim millions of pixels: look at the size before decoding. (The size a
  // top-down BMP states is negative, and the library passes it on as it is.)
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &w, &h, &channels) != 0) {
    const long long width = std::llabs(w), height = std::llabs(h);
    if (width > kMaxImageSide || height > kMaxImageSide)
      return fail("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                  " pixels; at most " + std::to_string(kMaxImageSide) + " on a side");
  }
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) return fail(stbi_failure_reason());
  if (w <= 0 || h <= 0) {
    stbi_image_free(pixels);
    return fail("the picture has no pixels");
  }
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  img->source = source;
  img->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return img;
}

}  // namespace platform
