/*
 * Checks that GLB bytes become nodes, meshes and materials, that damaged input ends in a
 * ModelError, and that loadModel keeps what it has read. The parsing tests start from the small
 * model of the fixture, change its JSON where needed and pass the bytes to parseModel through one
 * helper. The broken variants sit in a table that drives a parameterised test. The loading test
 * works on a real file, because there the order of writes and loads is what matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GlbFixture.h"
#include "engine/model/Model.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The name given here is the one ModelError::file() has to return, which the broken-model test
// compares.
engine::Model parsed(const std::string& bytes) {
  return engine::parseModel(bytes, "test.glb", fs::temp_directory_path());
}

TEST(Model, NodesKeepTheirHierarchyMeshesAndMaterials) {
  const engine::Model m = parsed(modeltest::smallGlb());
  ASSERT_EQ(m.nodes.size(), 2u);
  const engine::ModelNode* arm = m.node("Arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(m.node("Nothing"), nullptr);
  EXPECT_EQ(arm->parent, 0);
  // Column 3 of the global matrix is the translation, so this is where the arm sits in the model's
  // space.
  EXPECT_EQ(engine::Vec3(arm->global[3]), engine::Vec3(1, 2, 3));
  ASSERT_EQ(arm->primitives.size(), 1u);
  const engine::ModelPrimitive& p = arm->primitives[0];
  // A box has 6 faces of 2 triangles with 3 indices each: 36.
  EXPECT_EQ(p.indices.size(), 36u);
  EXPECT_NEAR(p.min.y, -1, 1e-5f);
  EXPECT_NEAR(p.max.x, 0.1f, 1e-5f);
  ASSERT_EQ(m.materials.size(), 2u);
  EXPECT_EQ(m.materials[static_cast<size_t>(m.node("Root")->primitives[0].material)].name, "Paint");
  EXPECT_FLOAT_EQ(m.materials[0].baseColor.r, 1);
  // The whole model's box: the root's box and the arm hanging from (1, 2, 3).
  EXPECT_NEAR(m.boundsMin().y, 0, 1e-5f);
  // The primitive's own box is relative to its node, the model's box is not: 3 for the arm's
  // position plus 0.1 for its half width gives 3.1.
  EXPECT_NEAR(m.boundsMax().z, 3.1f, 1e-5f);
}

TEST(Model, MissingNormalsComeFromTheFaces) {
  const engine::Model m = parsed(modeltest::smallGlb([](json& d) {
    for (auto& mesh : d["meshes"])
      for (auto& p : mesh["primitives"])
        p["attributes"].erase("NORMAL");
  }));
  for (const auto& v : m.node("Root")->primitives[0].vertices)
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
  // The top face's corners point up (and out along the other faces they share).
  const auto& top = m.node("Root")->primitives[0].vertices[8];
  // A corner shared evenly by three faces at right angles gets y = 1 / sqrt(3), about 0.577, so
  // the bound cannot be close to 1.
  EXPECT_GT(top.normal.y, 0.5f);
}

struct Broken {
  const char* name;
  // Applied to the JSON of the sound model before it is parsed.
  std::function<void(json&)> edit;
  const char* problem;  // a fragment of the message
};

const Broken kBroken[] = {
    {"AccessorPastItsBuffer", [](json& d) { d["accessors"][0]["count"] = 100000; }, ""},
    {"IndexPastTheVertices",
     [](json& d) {
       // Doubling the index width doubles the bytes the accessor spans: 36 indices would need 144
       // bytes instead of 72.
       d["accessors"][3]["componentType"] = 5125; /* u32 reads two u16 */
     },
     "reaches past the end"},
    {"Lines", [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; },
     "not made of triangles"},
    {"NoPosition", [](json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
     "no POSITION"},
    {"UnknownMaterial", [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 7; }, ""},
    {"TwoParents",
     [](json& d) {
       // Node 1 is already a child of node 0, so the new node becomes its second parent.
       d["nodes"].push_back({{"name", "X"}, {"children", {1}}});
     },
     "more than one parent"},
    {"OwnChild",
     [](json& d) {
       // Node 0 lists itself next to its real child, which would make a walk down the tree
       // endless. It is expected to be refused with the same words as a second parent.
       d["nodes"][0]["children"] = {0, 1};
     },
     "more than one parent"},
    {"NoAsset", [](json& d) { d.erase("asset"); }, ""},
};

class BrokenModel : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenModel, IsAnErrorNamingTheFile) {
  try {
    parsed(modeltest::smallGlb(GetParam().edit));
    FAIL() << "the broken model loaded";
  } catch (const engine::ModelError& e) {
    EXPECT_EQ(e.file(), "test.glb");
    EXPECT_NE(e.problem().find(GetParam().problem), std::string::npos) << e.problem();
    // Needed for the rows with an empty fragment, since find succeeds for those even when the
    // message itself is empty.
    EXPECT_FALSE(e.problem().empty());
  }
}

// The row names become part of the test names, where gtest accepts no spaces or punctuation; new
// rows need names of the same kind.
INSTANTIATE_TEST_SUITE_P(Table, BrokenModel, ::testing::ValuesIn(kBroken),
                         [](const auto& p) { return std::string(p.param.name); });

// Covers no bytes at all, a binary header that stops after 8 of its 12 bytes, JSON text that ends
// at once, and a real model cut in half.
TEST(Model, BytesThatAreNoModelAreAnError) {
  for (const std::string& bytes : {std::string(), std::string("glTF\2\0\0\0", 8), std::string("{")})
    EXPECT_THROW(parsed(bytes), engine::ModelError) << bytes.size() << " bytes";
  std::string cut = modeltest::smallGlb();
  cut.resize(cut.size() / 2);
  EXPECT_THROW(parsed(cut), engine::ModelError);
}

// A file is parsed once per process; one that failed is tried again.
TEST(Model, FilesAreReadOncePerProcess) {
  // The process id keeps test processes running at the same time from writing to each other's
  // file.
  const fs::path file =
      fs::temp_directory_path() / ("r62-model-" + std::to_string(::getpid()) + ".glb");
  const auto write = [&](const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the next loadModel.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  };
  write("glTF?");
  EXPECT_THROW(engine::loadModel(file), engine::ModelError);
  write(modeltest::smallGlb());
  const auto first = engine::loadModel(file);
  EXPECT_NE(first->node("Arm"), nullptr);
  write(modeltest::smallGlb([](json& d) { d["nodes"][1]["name"] = "Changed"; }));
  // The file now holds another node name, but the load has to return the very object handed out
  // before.
  EXPECT_EQ(engine::loadModel(file), first);
  fs::remove(file);
  try {
    engine::loadModel(file.string() + ".missing");
    FAIL() << "a missing file loaded";
  } catch (const engine::ModelError& e) {
    EXPECT_NE(e.file().find(".missing"), std::string::npos);
  }
}

}  // namespace
