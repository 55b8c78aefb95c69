// make-sprites: paints every interface picture of the recipes file into PNG files.
//   make-sprites RECIPES_JSON OUT_DIR [SPRITE...]
// With sprite names, only those are made. See docs/sprites.md.
#include <memory>
#include <string>

#include "tools/common/RecipeTool.h"
#include "tools/make-sprites/SpriteRecipes.h"

int main(int argc, char** argv) {
  return tools::runRecipeTool(argc, argv, "make-sprites", ".png", [](const auto& file) {
    auto recipes = std::make_shared<const sprites::Recipes>(sprites::Recipes::load(file));
    return tools::RecipeSet{
        recipes->names(),
        [recipes](const std::string& name) {
          const engine::Bitmap picture = recipes->paint(name);
          return tools::Made{sprites::pngBytes(picture),
                             std::to_string(picture.width) + "x" + std::to_string(picture.height)};
        },
        {}};
  });
}
