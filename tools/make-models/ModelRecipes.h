#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "tools/make-models/Shapes.h"

namespace models {

// A recipe that cannot be built, with the place in the recipes ("bus_city/nodes/0/parts/2/size:
// not 3 numbers").
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void failRecipe(const std::string& place, const std::string& problem) {
  throw RecipeError(place + ": " + problem);
}

struct Material {
  std::string name;
  engine::Color color{1, 1, 1, 1};
  std::string picture;  // its own texture as a PNG; empty when it has none
};

struct Node {
  std::string name;
  int parent = -1;
  engine::Vec3 at{0, 0, 0};                  // from the parent
  std::vector<std::pair<int, Mesh>> meshes;  // one per material used, in the order first used
};

struct Model {
  std::vector<Material> materials;  // those the nodes use, in the order first used
  std::vector<Node> nodes;
};

class Recipes {
 public:
  static Recipes load(const std::filesystem::path& file);
  static Recipes parse(const std::string& json);

  std::vector<std::string> names() const;
  Model build(const std::string& name) const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

}  // namespace models
