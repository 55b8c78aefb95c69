#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/ShapeMesh.h"

namespace engine {

class Log;
struct Model;

// The GL meshes of model files, uploaded on first use and kept until the cache goes. Each node's
// mesh is split by material; every part is stored as a unit box's worth of vertices (centred,
// 1 across) with `fold` taking it back to the node's space, so the renderer culls and sorts model
// parts exactly as it does its built-in shapes.
class ModelMeshes {
 public:
  struct Part {
    int mesh = 0;  // into mesh()/data()
    Mat4 fold{1};  // unit mesh to the node's space
    Mat4 node{1};  // the node's space to the model's (drawing the whole model)
    Color color{1, 1, 1, 1};
    bool paint = false;   // takes the Visual's colour and named material
    std::string texture;  // the material's own texture name; empty is plain
    // The material's own picture, which the model carries (kept alive by the cache), and the
    // key its texture is kept under; null when it has none.
    const std::string* picture = nullptr;
    std::string pictureKey;
  };

  ModelMeshes() = default;
  ModelMeshes(const ModelMeshes&) = delete;
  ModelMeshes& operator=(const ModelMeshes&) = delete;
  ~ModelMeshes();

  // The parts of `node` (empty: every node, placed by the hierarchy). A file that does not load,
  // or a node it does not have, is logged once and draws nothing.
  const std::vector<Part>& parts(const std::string& file, const std::string& node, Log& log);

  const GpuMesh& mesh(int index) const { return meshes_[static_cast<size_t>(index)]; }
  const MeshData& data(int index) const { return data_[static_cast<size_t>(index)]; }

 private:
  std::map<std::string, std::vector<Part>, std::less<>> parts_;
  std::vector<std::shared_ptr<const Model>> models_;  // whose pictures the parts name
  std::vector<GpuMesh> meshes_;
  std::vector<MeshData> data_;
};

}  // namespace engine
