#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What the desktop renderer draws for a world object: a simple shape of a size and colour,
// centred on the object (plus `offset`) and turned with it, or a model file's meshes. Headless
// runs carry it unused.
class Visual : public Component {
 public:
  enum class Shape { Box, Sphere, Cylinder, Capsule, Plane, RoadStrip, Model };

  Visual() = default;
  Visual(Shape s, Vec3 sz, Color c) : shape(s), size(sz), color(c) {}

  Shape shape = Shape::Box;
  Vec3 size{1, 1, 1};  // full extents in local units (for Plane and RoadStrip, y is ignored)
  Vec3 offset{0, 0, 0};
  Color color{};
  std::string material;  // optional named material (textures, tints, scrolling offsets)
  // Metres per repeat of a texture on a plane (default 4) or a sphere (default: once all over).
  float textureMetres = 0;
  bool castsShadow = true;
  // Shape::Model: the glTF file and the node of it drawn here (empty: the whole model, placed by
  // its hierarchy). The model keeps its own units, scaled by `size`, from `offset`. Parts of the
  // material named "Paint" take `color` and `material`; the others keep their own colours.
  std::string model;
  std::string node;
};

}  // namespace engine
