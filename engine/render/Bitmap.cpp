/*
 * Moves Bitmaps to and from image files. Writing hands over one row pointer at a time; both
 * readers ask stb_image for four channels whatever the file holds, so taken() can copy its buffer
 * straight into a Bitmap.
 */
#include "engine/render/Bitmap.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "engine/render/PngWriter.h"

namespace engine {

bool writePng(const std::filesystem::path& path, const Bitmap& image, std::string& error) {
  return writePngRows(
      path, image.width, image.height, [&](int y) { return image.pixel(0, y); }, error);
}

namespace {

// Takes over the stb_image buffer and frees it after the copy; null, a failed decode, gives an
// empty optional.
std::optional<Bitmap> taken(unsigned char* data, int w, int h) {
  if (data == nullptr) return std::nullopt;
  Bitmap image(w, h);
  std::memcpy(image.rgba.data(), data, image.rgba.size());
  stbi_image_free(data);
  return image;
}

}  // namespace

std::optional<Bitmap> readPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  return taken(data, w, h);
}

std::optional<Bitmap> decodePicture(const std::string& encoded) {
  // stb_image takes the length as an int.
  if (encoded.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  unsigned char* data =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                            static_cast<int>(encoded.size()), &w, &h, &channels, 4);
  return taken(data, w, h);
}

}  // namespace engine
