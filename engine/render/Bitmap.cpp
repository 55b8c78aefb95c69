#include "engine/render/Bitmap.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>

#include "engine/render/PngWriter.h"

namespace engine {

bool writePng(const std::filesystem::path& path, const Bitmap& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "empty image";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    PngWriter png(out, image.width, image.height);
    for (int y = 0; y < image.height && png.ok(); ++y)
      png.row(image.pixel(0, y));
    if (png.finish() && out.flush()) return true;
  }
  error = "cannot write " + path.string() + ": " + std::strerror(errno);
  return false;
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
