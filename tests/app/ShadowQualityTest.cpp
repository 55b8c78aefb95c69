#include "app/ShadowQuality.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/SceneRenderer.h"
#include "support/TempDir.h"

namespace {

using app::loadShadowQuality;

TEST(ShadowQuality, TheShippedFileGivesItsDefaultAndEveryNamedQuality) {
  const std::filesystem::path file = R62_SOURCE_DIR "/content/graphics.json";
  const app::ShadowQuality byDefault = loadShadowQuality(file, std::nullopt);
  EXPECT_FALSE(byDefault.name.empty());
  const app::ShadowQuality off = loadShadowQuality(file, "off");
  EXPECT_EQ(off.mapSize, 0);
  const app::ShadowQuality high = loadShadowQuality(file, "high");
  EXPECT_GT(high.mapSize, 0);
  engine::RenderSettings settings;
  high.applyTo(settings);
  EXPECT_EQ(settings.shadowMapSize, high.mapSize);
  EXPECT_EQ(settings.shadowDistance, high.distance);
}

// Each bad file or choice fails with the file, the place and the problem.
TEST(ShadowQuality, BadFilesAndUnknownNamesAreRefusedWithThePlace) {
  const testing_support::TempDir dir;
  const auto file = dir / "graphics.json";
  const std::string good = R"("low": {"mapSize": 512, "distance": 60})";
  struct Case {
    std::string text;
    std::optional<std::string> choice;
    std::string mentions;
  };
  const Case cases[] = {
      {R"({"shadowQuality": "ultra", "shadowQualities": {)" + good + "}}", std::nullopt,
       "/shadowQuality"},
      {R"({"shadowQuality": "low", "shadowQualities": {)" + good + "}}", "sharp", "'sharp'"},
      {R"({"shadowQuality": "low", "shadowQualities": {"low": {"mapSize": 512, "distance": 0}}})",
       std::nullopt, "/shadowQualities/low/distance"},
      {R"({"shadowQuality": "low", "shadowQualities": {"low": {"mapSize": -1, "distance": 5}}})",
       std::nullopt, "/shadowQualities/low/mapSize"},
      {R"({"shadowQuality": "low", "shadowQualities": {)" + good + R"(}, "extra": 1})",
       std::nullopt, "extra"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.text;
    try {
      loadShadowQuality(file, c.choice);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

}  // namespace
