/*
 * Paints sprites from JSON recipes and encodes pictures as PNG. Recipes::paint checks a recipe's
 * size, makes a canvas and hands it to paintInto, which first paints the recipe's base, then its
 * own layers in order, then applies its flip. Painter translates each layer's JSON into a distance
 * function, a box and fills for Canvas::paint. Problems are thrown as runtime errors that carry
 * the path to the faulty value, built up as `where` is passed down.
 */
#include "tools/make-sprites/SpriteRecipes.h"

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/content/JsonText.h"
#include "engine/core/ReadFile.h"
#include "tools/make-sprites/Lettering.h"
#include "tools/make-sprites/Paint.h"

namespace sprites {
namespace {

using nlohmann::json;

constexpr int kMaxSide = 2048;
// A sprite may build on another, which may build on another...; deeper is a loop.
constexpr int kMaxDepth = 8;

// Being noreturn, it can end a function that returns a value, as in Painter::colour.
[[noreturn]] void fail(const std::string& where, const std::string& problem) {
  throw std::runtime_error(where + ": " + problem);
}

// A missing key returns the fallback without the range check; a value that is present must be a
// number from min to max, both included.
float number(const json& j, const std::string& key, const std::string& where, float fallback,
             float min = -1e4f, float max = 1e4f) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (!v.is_number()) fail(where + "/" + key, "not a number");
  const auto f = v.get<float>();
  if (f < min || f > max)
    fail(where + "/" + key,
         "should be within " + std::to_string(min) + " and " + std::to_string(max));
  return f;
}

float required(const json& j, const std::string& key, const std::string& where, float min = -1e4f,
               float max = 1e4f) {
  if (!j.contains(key)) fail(where, "'" + key + "' is missing");
  // The key is known to exist here, so the fallback of 0 is not used.
  return number(j, key, where, 0, min, max);
}

Point point(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    fail(where, "not a point [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

Point pointOf(const json& j, const std::string& key, const std::string& where) {
  if (!j.contains(key)) fail(where, "'" + key + "' is missing");
  return point(j[key], where + "/" + key);
}

std::vector<Point> points(const json& j, const std::string& key, const std::string& where,
                          size_t least) {
  if (!j.contains(key) || !j[key].is_array() || j[key].size() < least)
    fail(where + "/" + key, "needs a list of at least " + std::to_string(least) + " points");
  std::vector<Point> out;
  // The index goes into the path, so an error can read like \"logo/layers/2/points/3\".
  for (size_t i = 0; i < j[key].size(); ++i)
    out.push_back(point(j[key][i], where + "/" + key + "/" + std::to_string(i)));
  return out;
}

// Returns -1 for anything but a hex digit, which hex turns into an error.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns the JSON of one layer into a call to Canvas::paint. It keeps a reference to the palette
// and a plain pointer to the font, so both must outlive it; a null font rules out text layers
// alone.
class Painter {
 public:
  Painter(const json& palette, const Lettering* font) : palette_(palette), font_(font) {}

  // Reads a hex string, a name or a list of parts. The three built-in names are matched before the
  // palette, so a palette entry called \"white\" has no effect.
  Rgba colour(const json& v, const std::string& where, int depth = 0) const {
    if (v.is_string()) {
      const auto s = v.get<std::string>();
      if (!s.empty() && s[0] == '#') return hex(s, where);
      if (s == "white") return {1, 1, 1, 1};
      if (s == "black") return {0, 0, 0, 1};
      if (s == "clear") return {0, 0, 0, 0};
      // A palette entry may name another one. The depth limit allows four lookups in a row, so
      // names that point at each other end in the error below instead of endless recursion.
      if (depth < 4 && palette_.is_object() && palette_.contains(s))
        return colour(palette_[s], where, depth + 1);
      fail(where, "'" + s + "' is not a colour of the palette");
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      // Alpha starts at 1, so a list of three parts is opaque.
      Rgba c;
      float* parts[] = {&c.r, &c.g, &c.b, &c.a};
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(where, "a colour's parts are numbers");
        *parts[i] = std::clamp(v[i].get<float>(), 0.0f, 1.0f);
      }
      return c;
    }
    fail(where, "not a colour (\"#rrggbb\", \"#rrggbbaa\", a palette name or [r, g, b, a])");
  }

  // A missing key gives the fallback and anything but an object is read as one plain colour. An
  // object is matched against the gradient pairs first and then against a noise, so an object
  // holding both becomes the gradient.
  Fill fill(const json& layer, const std::string& key, const std::string& where,
            Rgba fallback) const {
    if (!layer.contains(key)) return {Fill::Kind::Solid, fallback, fallback};
    const json& v = layer[key];
    const std::string at = where + "/" + key;
    if (!v.is_object()) {
      const Rgba c = colour(v, at);
      return {Fill::Kind::Solid, c, c};
    }
    static const struct {
      const char* from;
      const char* to;
      Fill::Kind kind;
    } kGradients[] = {{"top", "bottom", Fill::Kind::Vertical},
                      {"left", "right", Fill::Kind::Horizontal},
                      {"inner", "outer", Fill::Kind::Radial}};
    // Both keys of a pair must be present; \"top\" on its own matches nothing here.
    for (const auto& g : kGradients)
      if (v.contains(g.from) && v.contains(g.to))
        return {g.kind, colour(v[g.from], at + "/" + g.from), colour(v[g.to], at + "/" + g.to)};
    if (v.contains("noise")) {
      const json& n = v["noise"];
      if (!n.is_array() || n.size() != 2) fail(at + "/noise", "a noise mixes two colours [a, b]");
      Fill out{Fill::Kind::Noise, colour(n[0], at + "/noise/0"), colour(n[1], at + "/noise/1")};
      // The ranges matter to Fill::at: at least one cell and one octave keep its divisors above
      // zero. Fractions are cut off, so 8.7 cells become 8.
      out.cells = static_cast<int>(number(v, "cells", at, 8, 1, 256));
      out.octaves = static_cast<int>(number(v, "octaves", at, 1, 1, 6));
      out.seed = static_cast<int>(number(v, "seed", at, 0, 0, 1e4f));
      return out;
    }
    fail(at,
         "a gradient has top and bottom, left and right, or inner and outer; a noise has "
         "'noise'");
  }

  // Each branch sets a distance function and the box its gradients run across; the end of the
  // method then moves and grows both alike and paints. The lambdas capture by value because they
  // run after their branch's locals are gone.
  void layer(Canvas& canvas, const json& l, const std::string& where) const {
    if (!l.is_object() || !l.contains("shape") || !l["shape"].is_string())
      fail(where, "a layer needs a 'shape'");
    const auto shape = l["shape"].get<std::string>();
    Distance distance;
    Box box;
    if (shape == "box") {
      // A missing 'at' becomes null, so the check below reports absent and malformed boxes alike.
      const json& at = l.contains("at") ? l["at"] : json();
      if (!at.is_array() || at.size() != 4 ||
          !std::all_of(at.begin(), at.end(), [](const json& n) { return n.is_number(); }))
        fail(where + "/at", "not a box [x0, y0, x1, y1]");
      box = {at[0].get<float>(), at[1].get<float>(), at[2].get<float>(), at[3].get<float>()};
      // Corners given in the wrong order count as empty too.
      if (box.x1 <= box.x0 || box.y1 <= box.y0) fail(where + "/at", "an empty box");
      const float radius = number(l, "radius", where, 0, 0);
      distance = [box, radius](Point p) { return boxDistance(p, box, radius); };
    } else if (shape == "circle") {
      const Point c = pointOf(l, "center", where);
      const float r = required(l, "radius", where, 0);
      box = {c.x - r, c.y - r, c.x + r, c.y + r};
      distance = [c, r](Point p) { return circleDistance(p, c, r); };
    } else if (shape == "ring") {
      const Point c = pointOf(l, "center", where);
      const float r = required(l, "radius", where, 0);
      const float w = required(l, "width", where, 0);
      const float start = number(l, "from", where, 0, -360, 360);
      const float sweep = number(l, "sweep", where, 360, 0, 360);
      // Half the band lies outside the radius. The box spans the whole ring even for a short arc,
      // so a gradient does not shift with the sweep.
      box = {c.x - r - w / 2, c.y - r - w / 2, c.x + r + w / 2, c.y + r + w / 2};
      distance = [=](Point p) { return ringDistance(p, c, r, w, start, sweep); };
    } else if (shape == "polygon" || shape == "star") {
      std::vector<Point> corners;
      // \"points\" is a list of corners for a polygon but the number of tips for a star.
      if (shape == "polygon") {
        corners = points(l, "points", where, 3);
      } else {
        const auto count = static_cast<int>(number(l, "points", where, 5, 3, 32));
        corners = starPoints(pointOf(l, "center", where), required(l, "outer", where, 0),
                             required(l, "inner", where, 0), count,
                             number(l, "angle", where, 0, -360, 360));
      }
      box = bounds(corners, 0);
      distance = [corners](Point p) { return polygonDistance(p, corners); };
    } else if (shape == "line") {
      const std::vector<Point> path = points(l, "points", where, 2);
      const float w = required(l, "width", where, 0);
      // The margin makes room for the half of the stroke on either side of the path.
      box = bounds(path, w / 2);
      distance = [path, w](Point p) { return lineDistance(p, path, w); };
    } else if (shape == "text") {
      // The font is optional in the recipes, so its absence shows up only when a layer asks for
      // text.
      if (font_ == nullptr) fail(where, "text needs the recipes' 'font'");
      if (!l.contains("text") || !l["text"].is_string()) fail(where, "'text' is missing");
      const auto laid = font_->lay(l["text"].get<std::string>(), pointOf(l, "center", where),
                                   required(l, "height", where, 1));
      distance = laid.distance;
      box = laid.box;
    } else {
      fail(where + "/shape",
           "'" + shape + "' is not box, circle, ring, polygon, star, line or text");
    }
    // Taking grow off the distance moves the edge outwards: with a grow of 3, a point 2 pixels
    // outside the shape gets -1 and is inside. A negative grow shrinks it.
    const float grow = number(l, "grow", where, 0);
    Point offset;
    if (l.contains("offset")) offset = point(l["offset"], where + "/offset");
    const Distance placed = [distance, grow, offset](Point p) {
      // Moving a shape right means looking it up further left: with an offset of (5, 0), the pixel
      // at x = 15 asks about x = 10.
      return distance({p.x - offset.x, p.y - offset.y}) - grow;
    };
    // The box has to follow the shape, because paint visits only pixels near it and the fills
    // measure from its sides.
    box = {box.x0 + offset.x - grow, box.y0 + offset.y - grow, box.x1 + offset.x + grow,
           box.y1 + offset.y + grow};
    // By default a layer is plain white, without a stroke, with ordinary anti-aliasing and full
    // opacity.
    canvas.paint(placed, box, fill(l, "fill", where, Rgba{1, 1, 1, 1}),
                 number(l, "stroke", where, 0, 0), fill(l, "strokeFill", where, Rgba{0, 0, 0, 1}),
                 number(l, "soft", where, 1, 0.1f), number(l, "opacity", where, 1, 0, 1));
  }

 private:
  static Rgba hex(const std::string& s, const std::string& where) {
    if (s.size() != 7 && s.size() != 9) fail(where, "'" + s + "' is not #rrggbb or #rrggbbaa");
    // The last part is alpha, opaque unless the string has nine characters.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 1; i < s.size(); i += 2) {
      const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) fail(where, "'" + s + "' is not #rrggbb or #rrggbbaa");
      // i runs over 1, 3, 5 and perhaps 7, giving parts 0 to 3. \"#ff8000\" has 255, 128 and 0, so
      // 1, about 0.5 and 0.
      parts[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
  }

  // Needs at least one corner; the callers pass two or more.
  static Box bounds(const std::vector<Point>& corners, float margin) {
    Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& c : corners)
      b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
  }

  const json& palette_;
  const Lettering* font_;
};

}  // namespace

Recipes Recipes::load(const std::filesystem::path& file) {
  // Both errors thrown are runtime errors naming the file, the place and the problem.
  json doc =
      engine::parseJsonText(engine::readFileWhole(file, engine::kTextFileLimit), file.string())
          .root;
  // The folder goes along because the font's path is relative to the recipe file, not to the
  // working directory.
  return Recipes(std::move(doc), file.parent_path());
}

Recipes::Recipes(json doc, const std::filesystem::path& folder) : doc_(std::move(doc)) {
  // The other methods index doc_[\"sprites\"] without asking again, so they rely on this check.
  if (!doc_.is_object() || !doc_.contains("sprites") || !doc_["sprites"].is_object())
    throw std::runtime_error("recipes: 'sprites' should be an object of recipes by name");
  if (doc_.contains("font")) {
    if (!doc_["font"].is_string()) throw std::runtime_error("recipes: 'font' is not a path");
    font_ = std::make_unique<Lettering>(folder / doc_["font"].get<std::string>());
  }
}

// Defined here, where Lettering is a complete type, as destroying font_ requires.
Recipes::~Recipes() = default;
Recipes::Recipes(Recipes&&) noexcept = default;
Recipes& Recipes::operator=(Recipes&&) noexcept = default;

std::vector<std::string> Recipes::names() const {
  std::vector<std::string> out;
  // Templates are left out, being there for others to build on. An entry that is not an object
  // stays listed, so painting it reports the error instead of passing over it.
  for (const auto& [name, recipe] : doc_["sprites"].items())
    if (!recipe.is_object() || !recipe.value("template", false)) out.push_back(name);
  return out;
}

engine::Bitmap Recipes::paint(const std::string& name) const {
  const json& r = recipe(name);
  // Falls back to null, so a missing size fails the same check as a malformed one.
  const json& size = r.contains("size") ? r["size"] : json();
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
      !size[1].is_number_integer())
    fail(name + "/size", "not a size [width, height] in whole pixels");
  const int w = size[0].get<int>(), h = size[1].get<int>();
  // Checked before the canvas is made, as it allocates width times height pixels.
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    fail(name + "/size", "each side should be within 1 and " + std::to_string(kMaxSide));
  Canvas canvas(w, h);
  paintInto(canvas, name, 0);
  return canvas.bitmap();
}

const json& Recipes::recipe(const std::string& name) const {
  const json& all = doc_["sprites"];
  // operator[] on a const json needs an existing key, hence the test before the lookup.
  if (!all.contains(name)) fail(name, "no recipe");
  if (!all[name].is_object()) fail(name, "a recipe is an object");
  return all[name];
}

// Paints a recipe onto a canvas that may already hold something, bases first. The sprite itself is
// at depth 0, so up to eight bases can lie beneath it before the depth counts as a loop.
void Recipes::paintInto(Canvas& canvas, const std::string& name, int depth) const {
  if (depth > kMaxDepth) fail(name, "its bases build on each other in a loop");
  const json& r = recipe(name);
  if (r.contains("base")) {
    if (!r["base"].is_string()) fail(name + "/base", "not a sprite name");
    const auto base = r["base"].get<std::string>();
    const json& size = recipe(base).value("size", json());
    // Base and sprite share one canvas, so their sizes must match exactly. A base without a size
    // compares as null and fails as well, even a template.
    if (size != json::array({canvas.width(), canvas.height()}))
      fail(name + "/base", "'" + base + "' is not the sprite's size");
    // This comes before the sprite's own layers, so they lie on top of the base.
    paintInto(canvas, base, depth + 1);
  }
  // Static because Painter keeps a reference to the palette: both choices are lasting objects, and
  // no temporary is made.
  static const json kNoPalette = json::object();
  const Painter painter(doc_.contains("palette") ? doc_["palette"] : kNoPalette, font_.get());
  if (r.contains("layers") && !r["layers"].is_array()) fail(name + "/layers", "not a list");
  const json layers = r.value("layers", json::array());
  // Later layers cover earlier ones.
  for (size_t i = 0; i < layers.size(); ++i)
    painter.layer(canvas, layers[i], name + "/layers/" + std::to_string(i));
  // The flip comes last and mirrors the whole canvas, base included. If the base was flipped too,
  // its picture ends up the way round it was drawn.
  if (r.contains("flip")) {
    if (r["flip"] != "horizontal") fail(name + "/flip", "only \"horizontal\" flips");
    canvas.flipHorizontal();
  }
}

std::string pngBytes(const engine::Bitmap& image) {
  std::string out;
  // stb_image_write takes a plain function pointer, so the lambda captures nothing and gets the
  // string through context. It appends, so output that comes in several pieces stays in order.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
      },
      &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return out;
}

}  // namespace sprites
