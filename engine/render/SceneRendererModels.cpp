// The model draw path of SceneRenderer: a Visual of Shape::Model becomes one instance per part
// of its node, batched with every other instance of the same part and texture.
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

const GpuMesh& SceneRenderer::meshOf(int mesh) const {
  return mesh < kMeshKinds ? meshes_[static_cast<size_t>(mesh)] : models_.mesh(mesh - kMeshKinds);
}

void SceneRenderer::addModel(Engine& engine, const Visual& v, const Mat4& base, Color paint,
                             Vec2 offset, const std::string& paintTexture) {
  // A size of zero would make the normal matrix singular.
  const auto fix = [](float s) { return std::abs(s) < 1e-4f ? 1e-4f : s; };
  const Mat4 placed = glm::scale(base, Vec3(fix(v.size.x), fix(v.size.y), fix(v.size.z)));
  for (const ModelMeshes::Part& part : models_.parts(v.model, v.node, engine.log())) {
    const Color c = part.paint ? paint : part.color;
    const std::string& texture = part.paint ? paintTexture : part.texture;
    const Instance instance{placed * part.node * part.fold, Vec4(c.r, c.g, c.b, c.a),
                            Vec4(1, 1, part.paint ? offset : Vec2(0, 0))};
    const GLuint tex = !part.paint && part.picture != nullptr
                           ? textures_.picture(engine, part.pictureKey, *part.picture)
                           : textures_.get(engine, texture.empty() ? "white" : texture);
    add(kMeshKinds + part.mesh, tex, instance, v.castsShadow);
  }
}

}  // namespace engine
