#include "engine/model/Model.h"

#include <limits>
#include <map>
#include <mutex>
#include <system_error>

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

namespace {

template <typename Pick>
Vec3 corner(const Model& m, Pick pick) {
  bool any = false;
  Vec3 out{0, 0, 0};
  for (const ModelNode& n : m.nodes)
    for (const ModelPrimitive& p : n.primitives)
      for (const ModelVertex& v : p.vertices) {
        const Vec3 w = Vec3(n.global * Vec4(v.position, 1));
        out = any ? pick(out, w) : w;
        any = true;
      }
  return out;
}

}  // namespace

Vec3 Model::boundsMin() const {
  return corner(*this, [](Vec3 a, Vec3 b) { return glm::min(a, b); });
}

Vec3 Model::boundsMax() const {
  return corner(*this, [](Vec3 a, Vec3 b) { return glm::max(a, b); });
}

std::shared_ptr<const Model> loadModel(const std::filesystem::path& file) {
  struct Entry {
    std::uintmax_t size;
    std::filesystem::file_time_type time;
    std::shared_ptr<const Model> model;
  };
  static std::mutex lock;
  static std::map<std::string, Entry> cache;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  const auto time = std::filesystem::last_write_time(file, ec);
  {
    const std::lock_guard<std::mutex> hold(lock);
    const auto found = cache.find(file.string());
    if (!ec && found != cache.end() && found->second.size == size && found->second.time == time)
      return found->second.model;
  }
  std::string bytes;
  try {
    bytes = readFileWhole(file, kModelFileLimit);
  } catch (const FileReadError& e) {
    throw ModelError(file.string(), e.problem());
  }
  auto model = std::make_shared<const Model>(parseModel(bytes, file.string(), file.parent_path()));
  const std::lock_guard<std::mutex> hold(lock);
  cache[file.string()] = {size, time, model};
  return model;
}

}  // namespace engine
