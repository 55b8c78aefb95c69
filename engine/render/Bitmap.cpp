#include "engine/render/Bitmap.h"

#include <stb_image.h>

#include <cstring>

#include "engine/render/PngWriter.h"

namespace engine {

bool writePng(const std::filesystem::path& path, const Bitmap& image, std::string& error) {
  return writePngRows(
      path, image.width, image.height, [&](int y) { return image.pixel(0, y); }, error);
}

std::optional<Bitmap> readPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (data == nullptr) return std::nullopt;
  Bitmap image(w, h);
  std::memcpy(image.rgba.data(), data, image.rgba.size());
  stbi_image_free(data);
  return image;
}

}  // namespace engine
