/*
 * Checks how a graphics JSON file and the GL renderer's name together decide the shadow, texture
 * filter and minimap settings. The shipped content/graphics.json is compared mostly against
 * itself, software against hardware, so its numbers can be retuned as long as those orderings and
 * bounds hold. Loaded values are checked once in the returned struct and again after applyTo has
 * written them into the engine's RenderSettings. Special and broken files are written to a
 * temporary directory instead.
 */
#include "app/ShadowQuality.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/SceneRenderer.h"
#include "support/TempDir.h"

namespace {

using app::loadShadowQuality;

TEST(ShadowQuality, TheShippedFileGivesItsDefaultsAndEveryNamedQuality) {
  const std::filesystem::path file = R62_SOURCE_DIR "/content/graphics.json";
  // With std::nullopt there is no player choice, so the renderer string alone selects between the
  // file's two defaults.
  const app::ShadowQuality onHardware = loadShadowQuality(file, std::nullopt, "Mesa Intel(R) UHD");
  const app::ShadowQuality onSoftware =
      loadShadowQuality(file, std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_GT(onHardware.mapSize, 0);
  EXPECT_LT(onSoftware.mapSize, onHardware.mapSize);  // software GL gets the cheaper default
  // A choice wins over either default.
  EXPECT_EQ(loadShadowQuality(file, "off", "Mesa Intel(R) UHD").mapSize, 0);
  // Asking for "high" on a software renderer must still give real shadows, which shows that the
  // renderer only affects the default.
  const app::ShadowQuality high = loadShadowQuality(file, "high", "llvmpipe");
  EXPECT_GT(high.mapSize, 0);
  engine::RenderSettings settings;
  high.applyTo(settings);
  EXPECT_EQ(settings.shadowMapSize, high.mapSize);
  EXPECT_EQ(settings.shadowDistance, high.distance);
  EXPECT_GT(high.softness, 0);  // the dearer qualities soften their edges
  EXPECT_EQ(settings.shadowSoftness, high.softness);
}

// Software GL gets bilinear textures and a sparser minimap; a file without the keys keeps
// trilinear filtering and every shape of a pixel or more.
TEST(ShadowQuality, TextureFilterAndMinimapShapesFollowTheRenderer) {
  const std::filesystem::path shipped = R62_SOURCE_DIR "/content/graphics.json";
  const app::GraphicsChoice hardware = app::loadGraphics(shipped, std::nullopt, "Mesa Intel(R)");
  // The explicit "high" is there to show that the choice governs shadows alone: filtering and
  // minimap detail still follow the renderer name.
  const app::GraphicsChoice software = app::loadGraphics(shipped, "high", "llvmpipe (LLVM 15)");
  EXPECT_TRUE(hardware.mipmaps);
  EXPECT_FALSE(software.mipmaps);  // whatever the shadow quality chosen
  EXPECT_GT(software.mapSmallestShape, 1);
  engine::RenderSettings settings;
  software.applyTo(settings);
  EXPECT_FALSE(settings.mipmaps);
  EXPECT_EQ(settings.mapSmallestShape, software.mapSmallestShape);
  EXPECT_EQ(settings.shadowMapSize, software.shadows.mapSize);

  const testing_support::TempDir dir;
  const auto file = dir / "graphics.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. A distance of 0 is accepted here because mapSize is 0 too; with a
  // mapSize of 512 the same distance is refused in the test below.
  std::ofstream(file) << R"({"shadowQuality": "off", "softwareRenderers": ["llvmpipe"],
      "softwareShadowQuality": "off", "shadowQualities": {"off": {"mapSize": 0, "distance": 0}}})";
  // The name matches softwareRenderers, so this takes the software path, where a missing key could
  // wrongly be read as the cheaper setting.
  const app::GraphicsChoice bare = app::loadGraphics(file, std::nullopt, "llvmpipe");
  EXPECT_TRUE(bare.mipmaps);
  EXPECT_EQ(bare.mapSmallestShape, 1);
}

// Each bad file or choice fails with the file, the place and the problem.
TEST(ShadowQuality, BadFilesAndUnknownNamesAreRefusedWithThePlace) {
  const testing_support::TempDir dir;
  const auto file = dir / "graphics.json";
  // Leaves the JSON object open, so each case has to add the remaining keys and the closing
  // braces.
  const std::string head =
      R"({"softwareRenderers": ["llvmpipe"], "softwareShadowQuality": "low", )";
  // Defines only "low", which is why "ultra", "fast" and "sharp" below count as unknown names.
  const std::string good = R"("low": {"mapSize": 512, "distance": 60})";
  struct Case {
    std::string text;
    std::optional<std::string> choice;
    // Text the message must contain: the path of the offending value, the unknown key itself, or
    // the quoted name when the choice is at fault.
    std::string mentions;
  };
  // Each case carries a single fault, so the expected text can't come from another one. The second
  // lists no software renderers, so its software default would not be used for "llvmpipe", yet the
  // undefined name "fast" must still be refused.
  const Case cases[] = {
      {head + R"("shadowQuality": "ultra", "shadowQualities": {)" + good + "}}", std::nullopt,
       "/shadowQuality"},
      {R"({"softwareRenderers": [], "softwareShadowQuality": "fast", "shadowQuality": "low",
          "shadowQualities": {)" +
           good + "}}",
       std::nullopt, "/softwareShadowQuality"},
      {head + R"("shadowQuality": "low", "shadowQualities": {)" + good + "}}", "sharp", "'sharp'"},
      {head + R"("shadowQuality": "low", "shadowQualities": {"low": {"mapSize": 512,
          "distance": 0}}})",
       std::nullopt, "/shadowQualities/low/distance"},
      {head + R"("shadowQuality": "low", "shadowQualities": {"low": {"mapSize": -1,
          "distance": 5}}})",
       std::nullopt, "/shadowQualities/low/mapSize"},
      {head + R"("shadowQuality": "low", "shadowQualities": {)" + good + R"(}, "extra": 1})",
       std::nullopt, "extra"},
      {head + R"("shadowQuality": "low", "softwareTextureFilter": "nearest",
          "shadowQualities": {)" +
           good + "}}",
       std::nullopt, "/softwareTextureFilter"},
      {head + R"("shadowQuality": "low", "minimapSmallestShape": -2, "shadowQualities": {)" + good +
           "}}",
       std::nullopt, "/minimapSmallestShape"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.text;
    try {
      loadShadowQuality(file, c.choice, "llvmpipe");
      // Reached only when the load did not throw. The failure is non-fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

}  // namespace
