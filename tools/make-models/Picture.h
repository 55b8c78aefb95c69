#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace models {

// A model's own texture, painted from its recipe and encoded as a PNG: `size` [w, h] pixels of
// `fill`, then each of `rects` ({"at": [x, y] from the top-left, "size": [w, h], "color",
// optional "repeat": [nx, ny] copies "step": [dx, dy] apart}) painted over it in order. The same
// recipe gives the same bytes (the PNG is stored uncompressed, so no compressor's choices enter
// it). Throws RecipeError naming `place`.
std::string paintPicture(const nlohmann::json& recipe, const std::string& place);

}  // namespace models
