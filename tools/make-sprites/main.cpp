// make-sprites: paints every interface picture of the recipes file into PNG files.
//   make-sprites RECIPES_JSON OUT_DIR [SPRITE...]
// With sprite names, only those are made. See docs/sprites.md.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "tools/common/WriteFile.h"
#include "tools/make-sprites/SpriteRecipes.h"

namespace {

namespace fs = std::filesystem;

int run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make-sprites RECIPES_JSON OUT_DIR [SPRITE...]\n";
    return 2;
  }
  const sprites::Recipes recipes = sprites::Recipes::load(argv[1]);
  const fs::path outDir = argv[2];
  const std::set<std::string> only(argv + 3, argv + argc);
  std::set<std::string> unmade = only;
  fs::create_directories(outDir);
  int failures = 0;
  uintmax_t total = 0;
  for (const std::string& name : recipes.names()) {
    if (!only.empty() && !only.contains(name)) continue;
    unmade.erase(name);
    try {
      const engine::Bitmap picture = recipes.paint(name);
      const std::string bytes = sprites::pngBytes(picture);
      tools::writeFile(outDir / (name + ".png"), bytes);
      total += bytes.size();
      std::cout << name << ": " << picture.width << "x" << picture.height << ", "
                << (bytes.size() + 1023) / 1024 << " KiB\n";
    } catch (const std::exception& e) {
      std::cerr << "make-sprites: " << e.what() << "\n";
      ++failures;
    }
  }
  for (const std::string& name : unmade) {
    std::cerr << "make-sprites: " << name << ": no recipe\n";
    ++failures;
  }
  std::cout << "total " << (total + 1023) / 1024 << " KiB\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "make-sprites: " << e.what() << "\n";
    return 1;
  }
}
