#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/make-models/Glb.h"
#include "tools/make-models/ModelRecipes.h"

namespace modeltest {

// A binary glTF file whose JSON part `edit` changed, put together again.
inline std::string withJson(const std::string& glb,
                            const std::function<void(nlohmann::json&)>& edit) {
  if (!edit) return glb;
  const auto read32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(static_cast<unsigned char>(glb[at + i])) << (8 * i);
    return v;
  };
  const uint32_t jsonLength = read32(12);
  nlohmann::json doc = nlohmann::json::parse(glb.substr(20, jsonLength));
  edit(doc);
  std::string text = doc.dump();
  while (text.size() % 4 != 0)
    text.push_back(' ');
  const std::string bin = glb.substr(20 + jsonLength);  // the BIN chunk with its header
  std::string out = glb.substr(0, 12);
  const auto put32 = [](std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  std::string chunk(8, '\0');
  put32(chunk, 0, static_cast<uint32_t>(text.size()));
  chunk.replace(4, 4, "JSON");
  out += chunk + text + bin;
  put32(out, 8, static_cast<uint32_t>(out.size()));
  return out;
}

// A small valid model (a red "Paint" box under a root node, a grey "Trim" box child), as binary
// glTF; `edit` changes its JSON part before the file is put together again.
inline std::string smallGlb(const std::function<void(nlohmann::json&)>& edit = {}) {
  const auto recipes = models::Recipes::parse(R"({
    "materials": {"Paint": "#ff0000", "Trim": "#808080"},
    "models": {"small": {"nodes": [
      {"name": "Root", "parts": [{"shape": "box", "size": [2, 1, 4], "at": [0, 0.5, 0],
                                  "material": "Paint"}]},
      {"name": "Arm", "parent": "Root", "at": [1, 2, 3],
       "parts": [{"shape": "box", "size": [0.2, 1, 0.2], "at": [0, -0.5, 0],
                  "material": "Trim"}]}]}}})");
  return withJson(models::glbBytes(recipes.build("small"), "small"), edit);
}

}  // namespace modeltest
