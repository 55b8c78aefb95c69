#include "engine/model/Model.h"

#include <map>
#include <mutex>

#include "engine/core/ReadFile.h"

namespace engine {

// Models are meshes of a few thousand triangles; a file beyond this is a mistake.
constexpr std::uintmax_t kModelFileLimit = std::uintmax_t{64} << 20;

ModelError::ModelError(std::string file, std::string problem)
    : std::runtime_error(file + ": " + problem),
      file_(std::move(file)),
      problem_(std::move(problem)) {}

const ModelNode* Model::node(std::string_view name) const {
  for (const ModelNode& n : nodes)
    if (n.name == name) return &n;
  return nullptr;
}

void Model::measure() {
  bool any = false;
  for (const ModelNode& n : nodes)
    for (const ModelPrimitive& p : n.primitives)
      for (const ModelVertex& v : p.vertices) {
        const Vec3 w = Vec3(n.global * Vec4(v.position, 1));
        min_ = any ? glm::min(min_, w) : w;
        max_ = any ? glm::max(max_, w) : w;
        any = true;
      }
}

std::shared_ptr<const Model> loadModel(const std::filesystem::path& file) {
  // Content does not change under a running game, and asking the file system each time would
  // cost a scene load more than the rest of its props together.
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const Model>, std::less<>> cache;
  {
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto found = cache.find(file.string()); found != cache.end()) return found->second;
  }
  std::string bytes;
  try {
    bytes = readFileWhole(file, kModelFileLimit);
  } catch (const FileReadError& e) {
    throw ModelError(file.string(), e.problem());
  }
  auto model = std::make_shared<const Model>(parseModel(bytes, file.string(), file.parent_path()));
  const std::lock_guard<std::mutex> hold(lock);
  return cache.emplace(file.string(), std::move(model)).first->second;
}

}  // namespace engine
