/*
 * Paints a texture from its recipe and encodes it as a PNG without a compression library.
 * paintPicture checks the recipe and fills a row-by-row RGB buffer, background first and
 * rectangles over it; png then prefixes each row with its filter byte, wraps the rows in a zlib
 * stream of stored blocks and frames that in chunks with checksums. The checks run before encoding
 * begins and end in failRecipe.
 */
#include "tools/make-models/Picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tools/make-models/ModelRecipes.h"

namespace models {

using nlohmann::json;

namespace {

constexpr int kMaxSide = 1024;

// The fallback skips the range check, so a caller can pass an out-of-range value to detect an
// absent key, as paintPicture does with size 0.
std::array<int, 2> pair(const json& parent, const char* key, const std::string& place,
                        std::array<int, 2> fallback, int min, int max) {
  if (!parent.contains(key)) return fallback;
  const json& v = parent[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
      v[0].get<int>() < min || v[0].get<int>() > max || v[1].get<int>() < min ||
      v[1].get<int>() > max)
    failRecipe(place + "/" + key,
               "not 2 whole numbers from " + std::to_string(min) + " to " + std::to_string(max));
  return {v[0].get<int>(), v[1].get<int>()};
}

std::array<uint8_t, 3> rgb(const json& parent, const char* key, const std::string& place) {
  const std::string s =
      parent.contains(key) && parent[key].is_string() ? parent[key].get<std::string>() : "";
  if (s.size() != 7 || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    failRecipe(place + "/" + key, "not a colour \"#rrggbb\"");
  const auto channel = [&](size_t at) {
    return static_cast<uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

uint32_t crc32(const std::string& bytes, size_t from) {
  uint32_t c = 0xffffffffu;
  for (size_t i = from; i < bytes.size(); ++i) {
    c ^= static_cast<uint8_t>(bytes[i]);
    // One bit per turn: 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the
    // constant is mixed in only then.
    for (int k = 0; k < 8; ++k)
      c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

void putBig32(std::string& out, uint32_t v) {
  for (int i = 3; i >= 0; --i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void chunk(std::string& png, const char* type, const std::string& data) {
  putBig32(png, static_cast<uint32_t>(data.size()));
  // The checksum covers type and data but not the length, so its start is marked after the length
  // is written.
  const size_t start = png.size();
  png += type;
  png += data;
  putBig32(png, crc32(png, start));
}

// Rows of RGB, each led by filter 0, in zlib's stored blocks.
std::string png(int width, int height, const std::vector<uint8_t>& pixels) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(reinterpret_cast<const char*>(pixels.data()) + static_cast<size_t>(y) * width * 3,
               static_cast<size_t>(width) * 3);
  }
  std::string z = "\x78\x01";
  // A stored block's length has 16 bits, hence the 65535 limit. A 256 by 256 picture has 256 * 769
  // = 196864 bytes and takes three full blocks and one of 259, whose length bytes are 3, 1 and
  // their complements 252, 254.
  for (size_t at = 0; at < raw.size(); at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? '\1' : '\0');
    z.push_back(static_cast<char>(n & 0xff));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xff));
    z.push_back(static_cast<char>((~n >> 8) & 0xff));
    z.append(raw, at, n);
  }
  // Adler-32 over the unpacked rows, not over the block headers in z.
  uint32_t a = 1, b = 0;
  for (const char ch : raw) {
    a = (a + static_cast<uint8_t>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(z, (b << 16) | a);
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string header;
  putBig32(header, static_cast<uint32_t>(width));
  putBig32(header, static_cast<uint32_t>(height));
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", "");
  return out;
}

}  // namespace

std::string paintPicture(const json& recipe, const std::string& place) {
  if (!recipe.is_object()) failRecipe(place, "not an object");
  const auto [width, height] = pair(recipe, "size", place, {0, 0}, 1, kMaxSide);
  if (width == 0) failRecipe(place + "/size", "missing");
  const auto fill = rgb(recipe, "fill", place);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < pixels.size(); i += 3)
    std::copy(fill.begin(), fill.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
  const json rects = recipe.value("rects", json::array());
  if (!rects.is_array()) failRecipe(place + "/rects", "not a list");
  for (size_t r = 0; r < rects.size(); ++r) {
    const json& rect = rects[r];
    const std::string where = place + "/rects/" + std::to_string(r);
    if (!rect.is_object()) failRecipe(where, "not an object");
    const auto at = pair(rect, "at", where, {0, 0}, -kMaxSide, kMaxSide);
    const auto size = pair(rect, "size", where, {0, 0}, 0, kMaxSide);
    const auto repeat = pair(rect, "repeat", where, {1, 1}, 1, kMaxSide);
    const auto step = pair(rect, "step", where, {0, 0}, -kMaxSide, kMaxSide);
    const auto colour = rgb(rect, "color", where);
    // Copies may hang over the edges and are clipped pixel by pixel: at [-2, 0] with size [4, 1]
    // paints columns 0 and 1. Three copies from x 5 with step 10 start at 5, 15 and 25.
    for (int i = 0; i < repeat[0]; ++i)
      for (int j = 0; j < repeat[1]; ++j)
        for (int y = at[1] + j * step[1]; y < at[1] + j * step[1] + size[1]; ++y)
          for (int x = at[0] + i * step[0]; x < at[0] + i * step[0] + size[0]; ++x)
            if (x >= 0 && x < width && y >= 0 && y < height)
              std::copy(colour.begin(), colour.end(),
                        pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3);
  }
  return png(width, height, pixels);
}

}  // namespace models
