/*
 * Builds models from recipes and checks the resulting meshes, the binary files written from them
 * and the errors for bad input. A recipe is parsed first, then built by name into nodes with
 * meshes, then turned into bytes that the game's loader can parse. Some tests look at the built
 * meshes directly, others go the whole way through the loader or compare with the files in the
 * content folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/model/Model.h"
#include "tools/make-models/Glb.h"
#include "tools/make-models/ModelRecipes.h"
#include "tools/make-models/Shapes.h"

namespace {

namespace fs = std::filesystem;

// The root comes from a macro set at build time, so the tests read the source tree whatever
// directory they run in.
const fs::path kModels = fs::path(R62_SOURCE_DIR) / "content" / "models";

// Binary mode keeps line-ending bytes untouched. A file that cannot be opened gives an empty
// string, which then shows up as a stale model.
std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The committed models are what their recipes build today, byte for byte, every time, and the
// game's loader reads each of them.
TEST(MakeModels, EveryCommittedModelIsItsRecipeRebuilt) {
  const auto all = models::Recipes::load(kModels / "recipes.json");
  // Guards the loop below, which would pass without checking anything if the recipe list came back
  // empty.
  ASSERT_GE(all.names().size(), 20u);
  for (const std::string& name : all.names()) {
    const std::string once = models::glbBytes(all.build(name), name);
    // A second build from the same recipes catches output that depends on anything besides them,
    // such as an unstable order.
    EXPECT_EQ(once, models::glbBytes(all.build(name), name)) << name << " is not the same twice";
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message.
    EXPECT_TRUE(once == fileBytes(kModels / (name + ".glb")))
        << name << ".glb is stale: run tools/make-models (docs/models.md)";
    EXPECT_NO_THROW(engine::parseModel(once, name, kModels)) << name;
  }
}

// Every triangle of every shape faces away from the shape's centre, so back faces cull right.
TEST(MakeModels, ShapesWindOutward) {
  const struct {
    const char* name;
    models::Mesh mesh;
  } shapes[] = {{"box", models::box()},
                {"cylinder", models::cylinder(7, 1)},
                {"frustum", models::cylinder(9, 0.4f)},
                {"cone", models::cylinder(8, 0)},
                {"sphere", models::sphere(4, 6)}};
  for (const auto& s : shapes) {
    ASSERT_FALSE(s.mesh.indices.empty()) << s.name;
    for (size_t i = 0; i < s.mesh.indices.size(); i += 3) {
      const auto& a = s.mesh.vertices[s.mesh.indices[i]].position;
      const auto& b = s.mesh.vertices[s.mesh.indices[i + 1]].position;
      const auto& c = s.mesh.vertices[s.mesh.indices[i + 2]].position;
      // The cross product of two edges points to the side from which the corners run
      // counter-clockwise, the front of the triangle.
      const engine::Vec3 n = glm::cross(b - a, c - a);
      // A triangle without area has no direction to test, and its dot product would be near zero
      // and fail the check.
      if (glm::length(n) < 1e-6f) continue;  // a pole's sliver
      // The shapes surround the origin, so the triangle's middle is also the direction outward,
      // and a positive dot product means the front faces that way.
      EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0) << s.name << " triangle " << i / 3;
    }
  }
}

// A part mirrored by a negative size keeps its faces outward.
TEST(MakeModels, MirroredPartsKeepTheirWinding) {
  const auto r = models::Recipes::parse(R"({"materials": {"A": "#ffffff"}, "models": {"m":
    {"nodes": [{"name": "N", "parts": [{"shape": "box", "size": [-1, 1, 1], "material": "A"}]}]}}})");
  const models::Model m = r.build("m");
  const models::Mesh& mesh = m.nodes[0].meshes[0].second;
  // A negative size on one axis reverses the winding of every triangle, so the build has to swap
  // it back for these products to stay positive.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]].position;
    const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
    const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
    // The corner sum is not divided by three as above, since that would not change the sign.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0);
  }
}

TEST(MakeModels, RepeatsAndParentsBuildWhereTheRecipeSays) {
  const auto r = models::Recipes::parse(R"({"materials": {"A": "#ff0000", "B": "#00ff00"},
    "models": {"m": {"nodes": [
      {"name": "Root", "parts": [
        {"shape": "box", "at": [0, 0, 0], "repeat": [3, 1, 1], "step": [2, 0, 0], "material": "A"},
        {"shape": "box", "material": "B"}]},
      {"name": "Child", "parent": "Root", "at": [0, 5, 0]}]}}})");
  const models::Model m = r.build("m");
  ASSERT_EQ(m.nodes.size(), 2u);
  ASSERT_EQ(m.nodes[0].meshes.size(), 2u);  // one per material
  // A box has 6 faces with 4 vertices each, 24 in all, because corners are not shared between
  // faces. The three repeats share a material and so merge into one mesh.
  EXPECT_EQ(m.nodes[0].meshes[0].second.vertices.size(), 3 * 24u);
  float right = -1e9f;
  for (const auto& v : m.nodes[0].meshes[0].second.vertices)
    right = std::max(right, v.position.x);
  // The copies stand at x = 0, 2 and 4, and the box is one unit wide by default, so the last one
  // ends at 4 + 0.5.
  EXPECT_FLOAT_EQ(right, 4.5f);
  EXPECT_EQ(m.nodes[1].parent, 0);
  const engine::Model loaded = engine::parseModel(models::glbBytes(m, "m"), "m", kModels);
  // Column 3 of the global matrix is the translation; Root stands at the origin, so the child's
  // own offset comes through unchanged.
  EXPECT_EQ(engine::Vec3(loaded.node("Child")->global[3]), engine::Vec3(0, 5, 0));
  EXPECT_EQ(loaded.materials[1].name, "B");
}

TEST(MakeModels, BadRecipesNameTheModelAndThePlace) {
  const struct {
    const char* parts;
    const char* message;
  } cases[] = {
      {R"([{"shape": "box", "size": [1, 2], "material": "A"}])",
       "m/nodes/0/parts/0/size: not 3 numbers"},
      {R"([{"shape": "star", "material": "A"}])", "m/nodes/0/parts/0/shape: \"star\" is not"},
      {R"([{"shape": "box", "material": "Z"}])", "m/nodes/0/parts/0/material: \"Z\" is not in"},
      {R"([{"shape": "cylinder", "segments": 2, "material": "A"}])",
       "m/nodes/0/parts/0/segments: not a whole number from 3"},
  };
  for (const auto& c : cases) {
    // Parsing stays outside the try block because these faults are reported only by build; a bad
    // colour, checked last, already fails in parse.
    const auto r = models::Recipes::parse(
        std::string(
            R"({"materials": {"A": "#ffffff"}, "models": {"m": {"nodes": [{"name": "N", "parts": )") +
        c.parts + "}]}}}");
    try {
      r.build("m");
      // Reached only if build accepted the bad part; an exception of another type leaves the test
      // and fails it as well.
      ADD_FAILURE() << c.parts << " built";
    } catch (const models::RecipeError& e) {
      // Only a part of the message has to match: the path down to the faulty key, with indices
      // from 0, and the start of the reason.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(models::Recipes::parse(R"({"materials": {"A": "red"}, "models": {}})"),
               models::RecipeError);
}

}  // namespace
