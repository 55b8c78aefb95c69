#pragma once

#include <functional>
#include <vector>

#include "engine/render/Bitmap.h"

// Anti-aliased vector painting for the game's interface pictures: each shape is a signed distance
// (pixels, negative inside), so edges are smooth at any size and strokes follow the outline.
namespace sprites {

struct Point {
  float x = 0, y = 0;
};

// Colours are straight (not premultiplied) 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

// The bounding box of a shape; gradients run across it.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A colour at each point of a box: plain, top to bottom, left to right, centre to rim, or a
// mottle between the two colours (ground textures) that repeats seamlessly across the box.
struct Fill {
  enum class Kind { Solid, Vertical, Horizontal, Radial, Noise };
  Kind kind = Kind::Solid;
  Rgba from, to;
  // Noise: cells across the box's width (its height takes as many as fit whole), octaves of finer
  // detail each half as strong, and the seed that picks the pattern.
  int cells = 8;
  int octaves = 1;
  int seed = 0;
  Rgba at(Point p, const Box& box) const;
};

// Value noise in 0..1 at (x, y) in cells, repeating every `periodX` by `periodY` cells.
float tiledNoise(float x, float y, int periodX, int periodY, int seed);

// Signed distance from a point to a shape's edge, in pixels (negative inside).
using Distance = std::function<float(Point)>;

float boxDistance(Point p, const Box& box, float radius);
float circleDistance(Point p, Point centre, float radius);
// A band `width` wide centred on a circle; with `sweep` < 360, only the arc from `start` degrees
// clockwise from twelve o'clock, with round ends.
float ringDistance(Point p, Point centre, float radius, float width, float start, float sweep);
// Any simple polygon (points in order, either way round).
float polygonDistance(Point p, const std::vector<Point>& points);
// A stroke `width` wide along the segments, with round ends and joins.
float lineDistance(Point p, const std::vector<Point>& points, float width);
// The corners of a star with `count` tips, the first pointing `angle` degrees clockwise from up.
std::vector<Point> starPoints(Point centre, float outer, float inner, int count, float angle);

// A picture being painted, rows from the top; shapes are laid over what is there.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints the shape inside `bounds` (grown by `soft`): `fill` inside, and the outermost `stroke`
  // pixels of it in `strokeFill`. Edges fade over `soft` pixels (1 is plain anti-aliasing; more
  // makes glows and shadows). `opacity` scales the whole shape.
  void paint(const Distance& distance, const Box& bounds, const Fill& fill, float stroke,
             const Fill& strokeFill, float soft, float opacity);
  // Mirrors the picture left to right.
  void flipHorizontal();

  // 8-bit straight alpha. Fully transparent pixels take the colour of their painted neighbours,
  // so filtering the picture never darkens its edges.
  engine::Bitmap bitmap() const;

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;  // premultiplied
};

}  // namespace sprites
