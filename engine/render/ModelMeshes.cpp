#include "engine/render/ModelMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/model/Model.h"

namespace engine {

ModelMeshes::~ModelMeshes() {
  for (GpuMesh& m : meshes_)
    releaseMesh(m);
}

const std::vector<ModelMeshes::Part>& ModelMeshes::parts(const std::string& file,
                                                         const std::string& node, Log& log) {
  const std::string key = file + "#" + node;
  if (const auto found = parts_.find(key); found != parts_.end()) return found->second;
  std::vector<Part>& out = parts_[key];
  std::shared_ptr<const Model> model;
  try {
    model = loadModel(file);
  } catch (const ModelError& e) {
    log.warning(std::string("Renderer: ") + e.what() + ", drawn as nothing");
    return out;
  }
  if (!node.empty() && model->node(node) == nullptr) {
    log.warning("Renderer: " + file + " has no node \"" + node + "\", drawn as nothing");
    return out;
  }
  models_.push_back(model);
  for (const ModelNode& n : model->nodes) {
    if (!node.empty() && n.name != node) continue;
    for (const ModelPrimitive& p : n.primitives) {
      if (p.indices.empty()) continue;
      // Flat parts keep a sliver of thickness, so the fold stays invertible.
      const Vec3 centre = (p.min + p.max) * 0.5f;
      const Vec3 extent = glm::max(p.max - p.min, Vec3(1e-3f));
      MeshData unit;
      unit.indices = p.indices;
      unit.vertices.reserve(p.vertices.size());
      // Normals scale the other way, so the instance's normal matrix brings them back.
      for (const ModelVertex& v : p.vertices)
        unit.vertices.push_back(
            {(v.position - centre) / extent, glm::normalize(v.normal * extent), v.uv});
      Part part;
      part.mesh = static_cast<int>(meshes_.size());
      part.fold = glm::scale(glm::translate(Mat4(1), centre), extent);
      part.node = node.empty() ? n.global : Mat4(1);
      if (p.material >= 0) {
        const ModelMaterial& m = model->materials[static_cast<size_t>(p.material)];
        part.color = m.baseColor;
        part.paint = m.name == "Paint";
        part.texture = m.texture;
        if (m.image >= 0) {
          part.picture = &model->images[static_cast<size_t>(m.image)].encoded;
          // '#' is in no texture or sprite name.
          part.pictureKey = file + "#image" + std::to_string(m.image);
        }
      }
      meshes_.push_back(uploadMesh(unit));
      data_.push_back(std::move(unit));
      out.push_back(std::move(part));
    }
  }
  return out;
}

}  // namespace engine
