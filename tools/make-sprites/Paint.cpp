/*
 * Computes signed distances to basic shapes and paints them onto a floating-point canvas.
 * Canvas::paint asks a distance function how far each pixel centre is from the edge, turns that
 * into coverage, takes the colour from the fills and blends it over the premultiplied pixels.
 * Shapes therefore depend on the order they are painted in. Canvas::bitmap comes last: it undoes
 * the premultiplication, spreads colour into transparent pixels and rounds to bytes.
 */
#include "tools/make-sprites/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sprites {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
// How far transparent pixels take their neighbours' colour: past the widest filter footprint
// of the smallest mip levels the game draws.
constexpr int kBleedPasses = 8;

float length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Projects p onto the line through a and b and clamps the foot to the segment. From (0, 0) to (10,
// 0), the point (13, 4) gives t = 1.3, clamped to 1, and a distance of 5. When a equals b, t is 0
// and the result is the distance to that point.
float segmentDistance(Point p, Point a, Point b) {
  const float ex = b.x - a.x, ey = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
  const float ee = ex * ex + ey * ey;
  const float t = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.0f, 1.0f) : 0.0f;
  return length(wx - ex * t, wy - ey * t);
}

// Does not clamp t; callers pass 0..1.
Rgba mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Clamping comes before the cast, so values out of range saturate instead of wrapping. 0.5 becomes
// 128.
uint8_t byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A fixed integer hash: the same lattice values on every machine and build.
float latticeValue(int x, int y, int seed) {
  // The casts to unsigned make overflow wrap in a defined way, also for negative inputs.
  auto h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
           static_cast<uint32_t>(seed) * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a crease.
float smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

float tiledNoise(float x, float y, int periodX, int periodY, int seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  // % keeps the sign of v, so the period is added back: with a period of 8, -1 becomes 7. Periods
  // must be positive.
  const auto wrap = [](int v, int period) { return ((v % period) + period) % period; };
  // The right neighbour wraps too: after cell 7 of 8 comes cell 0, which closes the seam.
  const int x0 = wrap(static_cast<int>(fx), periodX), x1 = wrap(x0 + 1, periodX);
  const int y0 = wrap(static_cast<int>(fy), periodY), y1 = wrap(y0 + 1, periodY);
  const float top = latticeValue(x0, y0, seed) * (1 - tx) + latticeValue(x1, y0, seed) * tx;
  const float bottom = latticeValue(x0, y1, seed) * (1 - tx) + latticeValue(x1, y1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

Rgba Fill::at(Point p, const Box& box) const {
  // The floor keeps a box without width or height, such as that of a point, from dividing by zero.
  const float w = std::max(box.x1 - box.x0, 1e-3f), h = std::max(box.y1 - box.y0, 1e-3f);
  float t = 0;
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Vertical:
      t = (p.y - box.y0) / h;
      break;
    case Kind::Horizontal:
      t = (p.x - box.x0) / w;
      break;
    case Kind::Radial:
      // Dividing by the half sides makes the gradient an ellipse that reaches 1 at the middle of
      // each side; the corners lie beyond 1 and are clamped.
      t = length((p.x - (box.x0 + box.x1) / 2) / (w / 2), (p.y - (box.y0 + box.y1) / 2) / (h / 2));
      break;
    case Kind::Noise: {
      const float cell = w / static_cast<float>(cells);
      // Rows are rounded to a whole number so the pattern also repeats vertically. A box of 100 by
      // 60 with 8 cells has cells 12.5 wide; 4.8 rows would fit, so it gets 5, slightly squashed.
      const int rows = std::max(1, static_cast<int>(std::lround(h / cell)));
      float sum = 0, weight = 0, strength = 1;
      // Each octave doubles both the coordinates and the periods, so it still tiles. Dividing by
      // the summed strengths (1.75 for three octaves) brings the result back to 0..1.
      for (int o = 0, scale = 1; o < octaves; ++o, scale *= 2, strength /= 2) {
        sum += strength * tiledNoise((p.x - box.x0) / cell * static_cast<float>(scale),
                                     (p.y - box.y0) / h * static_cast<float>(rows * scale),
                                     cells * scale, rows * scale, seed + o);
        weight += strength;
      }
      t = sum / weight;
      break;
    }
  }
  return mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

// Measures from an inner box shrunk by the radius, then takes the radius off. For a square from 0
// to 10 without rounding, (13, 14) gives qx = 3, qy = 4 and a distance of 5; inside, the larger
// (less negative) of the two counts. A radius over half the shorter side is cut to that half.
float boxDistance(Point p, const Box& box, float radius) {
  const float hx = (box.x1 - box.x0) / 2, hy = (box.y1 - box.y0) / 2;
  const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  const float qx = std::abs(p.x - (box.x0 + box.x1) / 2) - (hx - r);
  const float qy = std::abs(p.y - (box.y0 + box.y1) / 2) - (hy - r);
  return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float circleDistance(Point p, Point centre, float radius) {
  return length(p.x - centre.x, p.y - centre.y) - radius;
}

float ringDistance(Point p, Point centre, float radius, float width, float start, float sweep) {
  const float dx = p.x - centre.x, dy = p.y - centre.y;
  const float band = std::abs(length(dx, dy) - radius) - width / 2;
  if (sweep >= 360) return band;
  // Clockwise from twelve o'clock on a picture whose rows run down.
  const float angle = std::atan2(dx, -dy) / kDegrees;
  // Adding 720 keeps fmod's argument positive for starts within -360..360. With a start of 350, an
  // angle of 10 gives 380, so the point is 20 degrees into the arc.
  const float into = std::fmod(angle - start + 720.0f, 360.0f);
  if (into <= sweep) return band;
  // Past the arc, the nearer of its two end points decides, which gives the round ends.
  const auto end = [&](float degrees) {
    return Point{centre.x + radius * std::sin(degrees * kDegrees),
                 centre.y - radius * std::cos(degrees * kDegrees)};
  };
  const Point a = end(start), b = end(start + sweep);
  return std::min(length(p.x - a.x, p.y - a.y), length(p.x - b.x, p.y - b.y)) - width / 2;
}

float polygonDistance(Point p, const std::vector<Point>& points) {
  if (points.size() < 3) return 1e9f;
  float nearest = 1e18f;
  // Flips at each edge the ray crosses. An edge counts only when its ends lie on different sides
  // of p.y, which also leaves out level edges and their division by zero.
  bool inside = false;
  // j trails i and starts at the last point, so the closing edge is included.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point a = points[i], b = points[j];
    const float d = segmentDistance(p, a, b);
    nearest = std::min(nearest, d * d);
    // Even-odd crossing of a ray to the right.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
}

float lineDistance(Point p, const std::vector<Point>& points, float width) {
  if (points.empty()) return 1e9f;
  // Starting from the first point makes a path of one point a round dot.
  float nearest = length(p.x - points[0].x, p.y - points[0].y);
  for (size_t i = 1; i < points.size(); ++i)
    nearest = std::min(nearest, segmentDistance(p, points[i - 1], points[i]));
  return nearest - width / 2;
}

std::vector<Point> starPoints(Point centre, float outer, float inner, int count, float angle) {
  std::vector<Point> out;
  for (int i = 0; i < count * 2; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    // Tips and notches alternate every 180 / count degrees: 36 for five tips.
    const float a = (angle + 180.0f * static_cast<float>(i) / static_cast<float>(count)) * kDegrees;
    out.push_back({centre.x + r * std::sin(a), centre.y - r * std::cos(a)});
  }
  return out;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::paint(const Distance& distance, const Box& bounds, const Fill& fill, float stroke,
                   const Fill& strokeFill, float soft, float opacity) {
  // The ramp below divides by soft, so it must not be zero.
  soft = std::max(soft, 1e-3f);
  const float grow = soft + 1;
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 - grow)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 - grow)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x1 + grow)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y1 + grow)));
  // A linear ramp `soft` pixels wide, centred on the edge: with soft 2, a distance of -1 covers
  // fully, 0 by half and 1 not at all.
  const auto cover = [soft](float d) { return std::clamp(0.5f - d / soft, 0.0f, 1.0f); };
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = distance(p);
      const float outer = cover(d);
      if (outer <= 0) continue;
      // The fill covers the shape shrunk by the stroke. With a stroke of 3 and soft 1, a point 1
      // pixel inside takes strokeFill and one 5 pixels inside takes fill.
      const float inner = stroke > 0 ? cover(d + stroke) : 1.0f;
      const Rgba c = mix(strokeFill.at(p, bounds), fill.at(p, bounds), inner);
      const float a = c.a * outer * opacity;
      Rgba& dst = pixels_[static_cast<size_t>(y) * width_ + x];
      // Source over destination; c is straight and is multiplied by its alpha here, while dst
      // already is premultiplied.
      dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a),
             a + dst.a * (1 - a)};
    }
}

void Canvas::flipHorizontal() {
  for (int y = 0; y < height_; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::reverse(row, row + width_);
  }
}

engine::Bitmap Canvas::bitmap() const {
  std::vector<Rgba> straight(pixels_.size(), Rgba{0, 0, 0, 0});
  std::vector<bool> known(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    // Without alpha there is no colour to recover, and the division would be by zero. These pixels
    // wait for the passes below.
    if (p.a <= 0) continue;
    straight[i] = {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
    known[i] = true;
  }
  for (int pass = 0; pass < kBleedPasses; ++pass) {
    // New pixels are marked in a copy, so each pass grows the colour by one pixel in every
    // direction, not further along the scan order.
    std::vector<bool> next = known;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const size_t i = static_cast<size_t>(y) * width_ + x;
        if (known[i]) continue;
        Rgba sum{0, 0, 0, 0};
        int n = 0;
        const auto take = [&](int nx, int ny) {
          if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) return;
          const size_t j = static_cast<size_t>(ny) * width_ + nx;
          if (!known[j]) return;
          sum = {sum.r + straight[j].r, sum.g + straight[j].g, sum.b + straight[j].b, 0};
          ++n;
        };
        take(x - 1, y);
        take(x + 1, y);
        take(x, y - 1);
        take(x, y + 1);
        if (n == 0) continue;
        const auto k = static_cast<float>(n);
        // Alpha stays 0: the pixel gains a colour but remains invisible.
        straight[i] = {sum.r / k, sum.g / k, sum.b / k, 0};
        next[i] = true;
      }
    known = std::move(next);
  }
  engine::Bitmap out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = straight[static_cast<size_t>(y) * width_ + x];
      uint8_t* o = out.pixel(x, y);
      o[0] = byte(p.r);
      o[1] = byte(p.g);
      o[2] = byte(p.b);
      o[3] = byte(p.a);
    }
  return out;
}

}  // namespace sprites
