#include "platform/ImageFile.h"

#include <stb_image.h>

#include "engine/core/ReadFile.h"

namespace platform {

namespace {

// Pictures here are small; a file far larger is not one.
constexpr std::uintmax_t kImageFileLimit = std::uintmax_t{32} << 20;

}  // namespace

std::shared_ptr<const Image> readImageFile(const std::filesystem::path& path,
                                           const std::string& source, std::string& error) {
  std::string bytes;
  try {
    bytes = engine::readFileWhole(path, kImageFileLimit);
  } catch (const engine::FileReadError& e) {
    error = "Cannot read the image at " + source + ": " + e.problem();
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    error = "Cannot decode the image at " + source + ": " + stbi_failure_reason();
    return nullptr;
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
