/*
 * Measures a model, or one node of it, and adds a Visual whose scale and offset make the measured
 * box fill a requested box centred on the object. The two drawing functions differ only in where
 * their bounds come from and meet in one helper that does the arithmetic. The extent query uses
 * the same node bounds and adds nothing to a scene.
 */
#include "game/scenes/ModelFit.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"
#include "engine/model/Model.h"

namespace game {

namespace {

struct Bounds {
  engine::Vec3 lo, hi;
};

Bounds nodeBounds(const engine::Model& model, std::string_view node) {
  const engine::ModelNode& n = *model.node(node);
  // The box starts inside out, so the first primitive replaces both ends whatever its coordinates
  // are.
  Bounds b{engine::Vec3(std::numeric_limits<float>::max()),
           engine::Vec3(std::numeric_limits<float>::lowest())};
  for (const auto& p : n.primitives) {
    b.lo = glm::min(b.lo, p.min);
    b.hi = glm::max(b.hi, p.max);
  }
  // With nothing to measure, the inside-out box would survive the loop and give a negative extent.
  if (n.primitives.empty()) b = {engine::Vec3(0), engine::Vec3(0)};
  return b;
}

engine::Visual& fitted(engine::SceneObject& o, const std::string& file, std::string_view node,
                       Bounds b, engine::Vec3 size, engine::Color color) {
  auto& v = o.addComponent<engine::Visual>();
  v.shape = engine::Visual::Shape::Model;
  v.model = file;
  v.node = std::string(node);
  v.color = color;
  // For a model the size is a scale per axis: 4 units wide into a 2 m box gives 0.5. The floor
  // keeps a flat mesh from dividing by zero.
  v.size = size / glm::max(b.hi - b.lo, engine::Vec3(1e-3f));
  // The offset is in scaled units: bounds from 1 to 5 at scale 0.5 have their middle at 1.5, so
  // -1.5 brings it to the origin.
  v.offset = -(b.lo + b.hi) * 0.5f * v.size;
  return v;
}

}  // namespace

engine::Visual& addFittedModel(engine::SceneObject& o, const std::string& file, engine::Vec3 size,
                               engine::Color color) {
  const auto model = engine::loadModel(file);
  return fitted(o, file, {}, {model->boundsMin(), model->boundsMax()}, size, color);
}

engine::Visual& addFittedModelNode(engine::SceneObject& o, const std::string& file,
                                   std::string_view node, engine::Vec3 size, engine::Color color) {
  return fitted(o, file, node, nodeBounds(*engine::loadModel(file), node), size, color);
}

engine::Vec3 modelNodeExtent(const std::string& file, std::string_view node) {
  const Bounds b = nodeBounds(*engine::loadModel(file), node);
  return b.hi - b.lo;
}

}  // namespace game
