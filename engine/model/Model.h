#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// One material's share of a node's mesh, in the node's own space.
struct ModelPrimitive {
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, wound outward by the right-hand rule
  int material = -1;              // into Model::materials; -1 is plain white
  Vec3 min{0, 0, 0}, max{0, 0, 0};
};

// A picture a model carries (inside a .glb, in a data URI, or in a file beside a .gltf), kept
// as its PNG or JPEG bytes: only a renderer that draws it decodes the pixels.
struct ModelImage {
  std::string encoded;
  int width = 0, height = 0;  // from the image's header
};

struct ModelMaterial {
  std::string name;
  Color baseColor{1, 1, 1, 1};
  int image = -1;       // its own base-colour picture, into Model::images; -1 when it has none
  std::string texture;  // else the image's file stem, naming one of the renderer's textures
};

struct ModelNode {
  std::string name;
  int parent = -1;
  Mat4 local{1};   // to the parent's space
  Mat4 global{1};  // to the model's space
  std::vector<ModelPrimitive> primitives;
};

// A glTF file as the game uses it: named nodes in a hierarchy with their meshes and materials.
struct Model {
  std::string file;
  std::vector<ModelNode> nodes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelImage> images;

  // Empty when there is no node of that name.
  const ModelNode* node(std::string_view name) const;
  // The box round every mesh in the model's space; zero when it has none.
  Vec3 boundsMin() const { return min_; }
  Vec3 boundsMax() const { return max_; }
  // Works out the box anew (parseModel does, once the nodes are placed).
  void measure();

 private:
  Vec3 min_{0, 0, 0}, max_{0, 0, 0};
};

// A model file that cannot be used: which file and what is wrong.
class ModelError : public std::runtime_error {
 public:
  ModelError(std::string file, std::string problem);
  const std::string& file() const { return file_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string problem_;
};

// Reads a .glb or .gltf file, once per process (later calls share the first parse); throws
// ModelError, and a file that failed is read again when asked again.
std::shared_ptr<const Model> loadModel(const std::filesystem::path& file);

// The largest picture a model may carry: its side in pixels, and its encoded size.
inline constexpr int kModelImageSideLimit = 4096;
inline constexpr size_t kModelImageByteLimit = size_t{16} << 20;

// Parses a model from bytes already read (`name` is used in errors, `baseDir` finds the
// external buffers and images of a .gltf); throws ModelError. Not cached.
Model parseModel(const std::string& bytes, const std::string& name,
                 const std::filesystem::path& baseDir);

}  // namespace engine
