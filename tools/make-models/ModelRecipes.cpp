/*
 * Turns recipe JSON into Models in two stages. parse checks the top level and prepares every
 * material, pictures included; build then reads one model's nodes and parts, merging each part's
 * unit shape into the node's mesh for that material. The checks report through failRecipe with a
 * path of keys and positions, which grows on the way down. Once parsed the data is const, so
 * models can be built repeatedly and in any order.
 */
#include "tools/make-models/ModelRecipes.h"

#include "tools/make-models/Picture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace models {

using engine::Vec3;
using nlohmann::json;

// Shared by copies of a Recipes and const once parse hands it over. The palette holds finished
// materials by name, so building a model only copies them.
struct Recipes::Impl {
  json doc;
  std::map<std::string, Material> palette;
};

namespace {

// An absent key gives the fallback; a present but malformed one fails and is not replaced by it.
// contains has to come first, because reading an absent key of a const json is undefined.
Vec3 vec3(const json& parent, const char* key, const std::string& place, Vec3 fallback) {
  if (!parent.contains(key)) return fallback;
  const json& v = parent[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    failRecipe(place + "/" + key, "not 3 numbers");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

float number(const json& parent, const char* key, const std::string& place, float fallback) {
  if (!parent.contains(key)) return fallback;
  if (!parent[key].is_number()) failRecipe(place + "/" + key, "not a number");
  return parent[key].get<float>();
}

// Both limits are allowed, and the fallback is not checked against them. With 3 to 64, 2 fails,
// and so does 8.0, which the JSON library holds as a float.
int count(const json& parent, const char* key, const std::string& place, int fallback, int min,
          int max) {
  if (!parent.contains(key)) return fallback;
  const json& v = parent[key];
  if (!v.is_number_integer() || v.get<int>() < min || v.get<int>() > max)
    failRecipe(place + "/" + key,
               "not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return v.get<int>();
}

// A value that is not a string becomes empty text and fails the same check. Past it, stoi sees
// only hex digits: "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1.
engine::Color colour(const json& v, const std::string& place) {
  const std::string s = v.is_string() ? v.get<std::string>() : "";
  if (s.size() != 7 || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    failRecipe(place, "not a colour \"#rrggbb\"");
  const auto channel = [&](size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  return {channel(1), channel(3), channel(5), 1};
}

Mesh shape(const json& part, const std::string& place) {
  if (!part.contains("shape") || !part["shape"].is_string())
    failRecipe(place + "/shape", "missing");
  const std::string kind = part["shape"].get<std::string>();
  if (kind == "box") return box();
  if (kind == "cylinder")
    return cylinder(count(part, "segments", place, 12, 3, 64), number(part, "top", place, 1));
  if (kind == "sphere")
    return sphere(count(part, "rings", place, 6, 2, 32), count(part, "segments", place, 8, 3, 64));
  failRecipe(place + "/shape", "\"" + kind + "\" is not box, cylinder or sphere");
}

// Where a unit shape goes: moved to `at`, turned (degrees about x, then y, then z... applied
// z, x, y like the scene's objects), sized; "axis" lays a cylinder along x or z.
engine::Mat4 placement(const json& part, const std::string& place, Vec3 at) {
  const Vec3 size = vec3(part, "size", place, {1, 1, 1});
  const Vec3 turn = vec3(part, "turn", place, {0, 0, 0});
  // Each call multiplies on the right, so the last one written acts on the vertex first: size,
  // axis, z, x, y, then the move.
  engine::Mat4 m = glm::translate(engine::Mat4(1), at);
  m = glm::rotate(m, glm::radians(turn.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(turn.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(turn.z), {0, 0, 1});
  const std::string axis = part.value("axis", std::string("y"));
  // The cylinder's own y ends up along x, so size's x and y trade places to keep size in the axes
  // seen after laying it down: size [3, 0.5, 0.5] is 3 long in x.
  if (axis == "x") {
    m = glm::rotate(m, glm::radians(-90.0f), {0, 0, 1});
    return glm::scale(m, {size.y, size.x, size.z});
  }
  if (axis == "z") {
    m = glm::rotate(m, glm::radians(90.0f), {1, 0, 0});
    return glm::scale(m, {size.x, size.z, size.y});
  }
  if (axis != "y") failRecipe(place + "/axis", "not x, y or z");
  return glm::scale(m, size);
}

}  // namespace

Recipes Recipes::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecipeError(file.string() + ": cannot read");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str());
}

Recipes Recipes::parse(const std::string& text) {
  auto impl = std::make_shared<Impl>();
  try {
    impl->doc = json::parse(text);
  } catch (const json::exception& e) {
    throw RecipeError(std::string("not JSON: ") + e.what());
  }
  if (!impl->doc.is_object() || !impl->doc.contains("materials") ||
      !impl->doc["materials"].is_object())
    failRecipe("materials", "missing");
  if (!impl->doc.contains("models") || !impl->doc["models"].is_object())
    failRecipe("models", "missing");
  // A colour, or {"color", "texture"}: a texture of the material's own (Picture.h).
  for (const auto& [name, value] : impl->doc["materials"].items()) {
    const std::string place = "materials/" + name;
    Material& m = impl->palette[name];
    m.name = name;
    if (!value.is_object()) {
      m.color = colour(value, place);
      continue;
    }
    // A missing color arrives as null, which colour rejects.
    m.color = colour(value.value("color", json()), place + "/color");
    // Pictures are painted here, so a bad texture stops the load even if no model uses its
    // material.
    if (value.contains("texture")) m.picture = paintPicture(value["texture"], place + "/texture");
  }
  Recipes r;
  r.impl_ = std::move(impl);
  return r;
}

// In key order, not the file's: the JSON library sorts object keys.
std::vector<std::string> Recipes::names() const {
  std::vector<std::string> out;
  for (const auto& [name, value] : impl_->doc["models"].items())
    out.push_back(name);
  return out;
}

Model Recipes::build(const std::string& name) const {
  const json& models = impl_->doc["models"];
  if (!models.contains(name)) throw RecipeError(name + ": no recipe");
  const json& recipe = models[name];
  if (!recipe.contains("nodes") || !recipe["nodes"].is_array() || recipe["nodes"].empty())
    failRecipe(name + "/nodes", "missing");
  Model out;
  // Material numbers are local to this model and given at first use: parts in paint, glass and
  // paint get 0, 1 and 0, and a node with just these ends with two meshes.
  std::map<std::string, int> materialIndex;
  std::map<std::string, int> nodeIndex;
  for (size_t n = 0; n < recipe["nodes"].size(); ++n) {
    const json& node = recipe["nodes"][n];
    const std::string place = name + "/nodes/" + std::to_string(n);
    Node built;
    if (!node.contains("name") || !node["name"].is_string() ||
        node["name"].get<std::string>().empty())
      failRecipe(place + "/name", "missing");
    built.name = node["name"].get<std::string>();
    if (nodeIndex.contains(built.name)) failRecipe(place + "/name", "\"" + built.name + "\" twice");
    if (node.contains("parent")) {
      const std::string parent =
          node["parent"].is_string() ? node["parent"].get<std::string>() : "";
      // A node enters nodeIndex only once it is complete, so it cannot name itself; a parent's
      // index is below its child's and no cycle can form.
      if (!nodeIndex.contains(parent))
        failRecipe(place + "/parent", "not a node named before this one");
      built.parent = nodeIndex[parent];
    }
    built.at = vec3(node, "at", place, {0, 0, 0});
    const json parts = node.value("parts", json::array());
    for (size_t p = 0; p < parts.size(); ++p) {
      const json& part = parts[p];
      const std::string where = place + "/parts/" + std::to_string(p);
      const std::string material = part.value("material", std::string());
      if (!impl_->palette.contains(material))
        failRecipe(where + "/material", "\"" + material + "\" is not in materials");
      if (!materialIndex.contains(material)) {
        materialIndex[material] = static_cast<int>(out.materials.size());
        out.materials.push_back(impl_->palette.at(material));
      }
      const int m = materialIndex[material];
      auto found = std::find_if(built.meshes.begin(), built.meshes.end(),
                                [m](const auto& e) { return e.first == m; });
      if (found == built.meshes.end()) {
        built.meshes.emplace_back(m, Mesh{});
        found = std::prev(built.meshes.end());
      }
      const Mesh unit = shape(part, where);
      const Vec3 at = vec3(part, "at", where, {0, 0, 0});
      const Vec3 reps = vec3(part, "repeat", where, {1, 1, 1});
      const Vec3 step = vec3(part, "step", where, {0, 0, 0});
      // Fractions are cut off, so 2.7 repeats as 2. Repeat [3, 1, 2] with step [2, 0, 5] makes 6
      // copies, the last at offset [4, 0, 5]; the offset is in the node's axes, untouched by the
      // part's turn.
      for (int i = 0; i < static_cast<int>(reps.x); ++i)
        for (int j = 0; j < static_cast<int>(reps.y); ++j)
          for (int k = 0; k < static_cast<int>(reps.z); ++k) {
            const Vec3 offset =
                step * Vec3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k));
            found->second.append(unit, placement(part, where, at + offset));
          }
    }
    nodeIndex[built.name] = static_cast<int>(out.nodes.size());
    out.nodes.push_back(std::move(built));
  }
  return out;
}

}  // namespace models
