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
  const app::ShadowQuality onHardware = loadShadowQuality(file, std::nullopt, "Mesa Intel(R) UHD");
  const app::ShadowQuality onSoftware =
      loadShadowQuality(file, std::nullopt, "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_GT(onHardware.mapSize, 0);
  EXPECT_LT(onSoftware.mapSize, onHardware.mapSize);  // software GL gets the cheaper default
  // A choice wins over either default.
  EXPECT_EQ(loadShadowQuality(file, "off", "Mesa Intel(R) UHD").mapSize, 0);
  const app::ShadowQuality high = loadShadowQuality(file, "high", "llvmpipe");
  EXPECT_GT(high.mapSize, 0);
  engine::RenderSettings settings;
  high.applyTo(settings);
  EXPECT_EQ(settings.shadowMapSize, high.mapSize);
  EXPECT_EQ(settings.shadowDistance, high.distance);
  EXPECT_GT(high.softness, 0);  // the dearer qualities soften their edges
  EXPECT_EQ(settings.shadowSoftness, high.softness);
}

// Each bad file or choice fails with the file, the place and the problem.
TEST(ShadowQuality, BadFilesAndUnknownNamesAreRefusedWithThePlace) {
  const testing_support::TempDir dir;
  const auto file = dir / "graphics.json";
  const std::string head =
      R"({"softwareRenderers": ["llvmpipe"], "softwareShadowQuality": "low", )";
  const std::string good = R"("low": {"mapSize": 512, "distance": 60})";
  struct Case {
    std::string text;
    std::optional<std::string> choice;
    std::string mentions;
  };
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
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.text;
    try {
      loadShadowQuality(file, c.choice, "llvmpipe");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

}  // namespace
