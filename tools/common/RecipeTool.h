#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tools/common/WriteFile.h"

namespace tools {

// What one recipe made: the file's bytes and the line that describes it ("640x480").
struct Made {
  std::string bytes;
  std::string summary;
};

// The asset tools' common run: `TOOL RECIPES_JSON OUT_DIR [NAME...]` makes every recipe (or the
// named ones) into OUT_DIR/<name><extension>, printing a line for each and the total; a recipe
// that fails, or a name without a recipe, is reported and makes the exit code 1. `load` reads the
// recipes file and gives the names in order and the maker of one.
struct RecipeSet {
  std::vector<std::string> names;
  std::function<Made(const std::string&)> make;
  // Added to the total line ("4211 triangles, "), empty for none.
  std::function<std::string()> totals;
};

inline int runRecipeTool(int argc, char** argv, const std::string& tool,
                         const std::string& extension,
                         const std::function<RecipeSet(const std::filesystem::path&)>& load) {
  if (argc < 3) {
    std::cerr << "usage: " << tool << " RECIPES_JSON OUT_DIR [NAME...]\n";
    return 2;
  }
  try {
    const RecipeSet recipes = load(argv[1]);
    const std::filesystem::path outDir = argv[2];
    const std::set<std::string> only(argv + 3, argv + argc);
    std::set<std::string> unmade = only;
    std::filesystem::create_directories(outDir);
    int failures = 0;
    uintmax_t total = 0;
    for (const std::string& name : recipes.names) {
      if (!only.empty() && !only.contains(name)) continue;
      unmade.erase(name);
      try {
        const Made made = recipes.make(name);
        writeFile(outDir / (name + extension), made.bytes);
        total += made.bytes.size();
        std::cout << name << ": " << made.summary << ", " << (made.bytes.size() + 1023) / 1024
                  << " KiB\n";
      } catch (const std::exception& e) {
        std::cerr << tool << ": " << e.what() << "\n";
        ++failures;
      }
    }
    for (const std::string& name : unmade) {
      std::cerr << tool << ": " << name << ": no recipe\n";
      ++failures;
    }
    std::cout << "total " << (recipes.totals ? recipes.totals() : "") << (total + 1023) / 1024
              << " KiB\n";
    return failures == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << tool << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace tools
