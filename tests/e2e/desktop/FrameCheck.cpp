// Checks regions of saved desktop frames, so a test can tell the 3D view, the HUD and a click's
// effect apart without comparing whole pictures (which change whenever a sprite is redrawn).
//
//   r62_frame_check not-sky IMAGE X Y W H MIN   at least MIN (0..1) of the pixels are not sky
//   r62_frame_check sky IMAGE X Y W H MIN       at least MIN of the pixels are the sky colour
//   r62_frame_check yellow IMAGE X Y W H MIN    at least MIN of the pixels are yellow (red and
//                                               green well above blue, green near red: the city
//                                               bus's paint, not the orange of a button)
//   r62_frame_check changed A B X Y W H MIN     at least MIN of the pixels differ from A to B
//   r62_frame_check sky-gone A B X Y W H MIN    of the pixels that are sky in A (a tenth of the
//                                               rectangle at least), MIN are not sky in B
//
// Rectangles are in drawing pixels from the bottom-left, as the script probe `rect` prints them.
// Exit 0 when the check holds, 1 when it does not, 2 on bad arguments or unreadable images.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/SceneRenderer.h"

namespace {

constexpr int kSkyTolerance = 6;  // per channel: what the PNG's rounding leaves of the clear colour
constexpr int kChangedFrom = 24;  // summed over r, g, b: below this two pixels count as the same
constexpr int kYellowOver = 40;   // how far red and green each rise above blue in a yellow pixel

struct Region {
  int x0, y0, x1, y1;  // rows from the top, x1/y1 exclusive
};

std::optional<double> number(const std::string& s) {
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// X Y W H from the bottom-left, clipped to the picture.
std::optional<Region> region(const std::vector<std::string>& a, size_t at,
                             const engine::Bitmap& b) {
  double v[4];
  for (int i = 0; i < 4; ++i) {
    const auto n = number(a[at + i]);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  Region r{
      static_cast<int>(std::lround(v[0])), b.height - static_cast<int>(std::lround(v[1] + v[3])),
      static_cast<int>(std::lround(v[0] + v[2])), b.height - static_cast<int>(std::lround(v[1]))};
  r.x0 = std::clamp(r.x0, 0, b.width);
  r.x1 = std::clamp(r.x1, 0, b.width);
  r.y0 = std::clamp(r.y0, 0, b.height);
  r.y1 = std::clamp(r.y1, 0, b.height);
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return std::nullopt;
  return r;
}

bool isYellow(const uint8_t* p) {
  return p[0] >= p[2] + kYellowOver && p[1] >= p[2] + kYellowOver && 4 * p[1] >= 3 * p[0];
}

bool isSky(const uint8_t* p) {
  const engine::Color sky = engine::RenderSettings{}.sky;
  const float c[3] = {sky.r, sky.g, sky.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - static_cast<int>(std::lround(c[i] * 255))) > kSkyTolerance) return false;
  return true;
}

// The fraction of the pixels that `among` takes (all by default) for which `counts` holds; -1
// when `among` takes fewer than a tenth of the rectangle.
double fraction(const Region& r, const std::function<bool(int, int)>& counts,
                const std::function<bool(int, int)>& among = {}) {
  long hits = 0, taken = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      if (among && !among(x, y)) continue;
      ++taken;
      hits += counts(x, y) ? 1 : 0;
    }
  const long all = static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
  if (taken * 10 < all) return -1;
  return static_cast<double>(hits) / static_cast<double>(taken);
}

int usage() {
  std::cerr << "usage: r62_frame_check not-sky|sky|yellow IMAGE X Y W H MIN\n"
               "       r62_frame_check changed|sky-gone IMAGE_A IMAGE_B X Y W H MIN\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return usage();
  const std::string& what = a[0];
  const size_t images = what == "changed" || what == "sky-gone" ? 2 : 1;
  if ((images == 1 && what != "sky" && what != "not-sky" && what != "yellow") ||
      a.size() != 1 + images + 5)
    return usage();
  std::vector<engine::Bitmap> pictures;
  for (size_t i = 0; i < images; ++i) {
    auto b = engine::readPng(a[1 + i]);
    if (!b) {
      std::cerr << a[1 + i] << ": not a readable PNG\n";
      return 2;
    }
    pictures.push_back(std::move(*b));
  }
  const engine::Bitmap& first = pictures.front();
  if (images == 2 && (pictures[1].width != first.width || pictures[1].height != first.height)) {
    std::cerr << "the two pictures differ in size\n";
    return 2;
  }
  const auto r = region(a, 1 + images, first);
  const auto least = number(a.back());
  if (!r || !least) return usage();

  double got = 0;
  const engine::Bitmap& second = pictures.back();
  if (what == "sky-gone") {
    got = fraction(
        *r, [&](int x, int y) { return !isSky(second.pixel(x, y)); },
        [&](int x, int y) { return isSky(first.pixel(x, y)); });
  } else if (what == "changed") {
    got = fraction(*r, [&](int x, int y) {
      const uint8_t* p = first.pixel(x, y);
      const uint8_t* q = second.pixel(x, y);
      return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) >= kChangedFrom;
    });
  } else if (what == "yellow") {
    got = fraction(*r, [&](int x, int y) { return isYellow(first.pixel(x, y)); });
  } else {
    const bool sky = what == "sky";
    got = fraction(*r, [&](int x, int y) { return isSky(first.pixel(x, y)) == sky; });
  }
  std::string line = what;
  for (size_t i = 1; i + 1 < a.size(); ++i)
    line += " " + a[i];
  if (got < 0) {
    std::cout << line << ": too little sky in " << a[1] << " to tell\n";
    return 1;
  }
  std::cout << line << ": " << got << " (at least " << *least << ")\n";
  return got >= *least ? 0 : 1;
}
