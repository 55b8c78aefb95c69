// make-models: builds every 3D model of the recipes file into binary glTF files.
//   make-models RECIPES_JSON OUT_DIR [MODEL...]
// With model names, only those are made. See docs/models.md.
#include <filesystem>
#include <iostream>
#include <set>

#include "tools/common/WriteFile.h"
#include "tools/make-models/Glb.h"
#include "tools/make-models/ModelRecipes.h"

namespace {

namespace fs = std::filesystem;

int run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make-models RECIPES_JSON OUT_DIR [MODEL...]\n";
    return 2;
  }
  const models::Recipes recipes = models::Recipes::load(argv[1]);
  const fs::path outDir = argv[2];
  const std::set<std::string> only(argv + 3, argv + argc);
  std::set<std::string> unmade = only;
  fs::create_directories(outDir);
  int failures = 0;
  uintmax_t total = 0;
  size_t triangles = 0;
  for (const std::string& name : recipes.names()) {
    if (!only.empty() && !only.contains(name)) continue;
    unmade.erase(name);
    try {
      const models::Model model = recipes.build(name);
      const std::string bytes = models::glbBytes(model, name);
      tools::writeFile(outDir / (name + ".glb"), bytes);
      size_t count = 0;
      for (const models::Node& n : model.nodes)
        for (const auto& part : n.meshes)
          count += part.second.indices.size() / 3;
      total += bytes.size();
      triangles += count;
      std::cout << name << ": " << model.nodes.size() << " nodes, " << count << " triangles, "
                << (bytes.size() + 1023) / 1024 << " KiB\n";
    } catch (const std::exception& e) {
      std::cerr << "make-models: " << e.what() << "\n";
      ++failures;
    }
  }
  for (const std::string& name : unmade) {
    std::cerr << "make-models: " << name << ": no recipe\n";
    ++failures;
  }
  std::cout << "total " << triangles << " triangles, " << (total + 1023) / 1024 << " KiB\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "make-models: " << e.what() << "\n";
    return 1;
  }
}
