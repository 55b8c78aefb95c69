// make-models: builds every 3D model of the recipes file into binary glTF files.
//   make-models RECIPES_JSON OUT_DIR [MODEL...]
// With model names, only those are made. See docs/models.md.
#include <memory>
#include <string>

#include "tools/common/RecipeTool.h"
#include "tools/make-models/Glb.h"
#include "tools/make-models/ModelRecipes.h"

// Connects Recipes and glbBytes to the shared command run; the exit code is 2 for missing
// arguments, 1 for any failure and 0 otherwise.
int main(int argc, char** argv) {
  return tools::runRecipeTool(argc, argv, "make-models", ".glb", [](const auto& file) {
    auto recipes = std::make_shared<const models::Recipes>(models::Recipes::load(file));
    // Both are shared pointers because the closures below outlive this call, and make and totals
    // must see the same count.
    auto triangles = std::make_shared<size_t>(0);
    return tools::RecipeSet{recipes->names(),
                            [recipes, triangles](const std::string& name) {
                              const models::Model model = recipes->build(name);
                              // The count comes from the built model, three indices to a triangle,
                              // and is added to the running total that the last line prints.
                              size_t count = 0;
                              for (const models::Node& n : model.nodes)
                                for (const auto& part : n.meshes)
                                  count += part.second.indices.size() / 3;
                              *triangles += count;
                              return tools::Made{models::glbBytes(model, name),
                                                 std::to_string(model.nodes.size()) + " nodes, " +
                                                     std::to_string(count) + " triangles"};
                            },
                            [triangles] { return std::to_string(*triangles) + " triangles, "; }};
  });
}
