#include "game/scenes/ModelFit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"
#include "engine/model/Model.h"

namespace game {

engine::Visual& addFittedModel(engine::SceneObject& o, const std::string& file, engine::Vec3 size,
                               engine::Color color) {
  const auto model = engine::loadModel(file);
  const engine::Vec3 lo = model->boundsMin(), hi = model->boundsMax();
  auto& v = o.addComponent<engine::Visual>();
  v.shape = engine::Visual::Shape::Model;
  v.model = file;
  v.color = color;
  v.size = size / glm::max(hi - lo, engine::Vec3(1e-3f));
  v.offset = -(lo + hi) * 0.5f * v.size;
  return v;
}

}  // namespace game
