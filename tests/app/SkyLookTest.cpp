/*
 * Checks that loading a sky JSON file fills the look fields of RenderSettings, and that malformed
 * files raise a ContentError naming both the file and the offending key. The shipped file is held
 * only to broad properties, so its colours can be retuned freely within them.
 */
#include "app/SkyLook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/SceneRenderer.h"
#include "support/TempDir.h"

namespace {

TEST(SkyLook, TheShippedFileSetsASunAboveTheHorizonAndASkyThatDeepensUpwards) {
  engine::RenderSettings look;
  // An impossible value set beforehand: if the loader left the field alone, the check for at least
  // 0 below would fail.
  look.fogDensity = -1;
  app::loadSkyLook(R62_SOURCE_DIR "/content/sky.json", look);
  // The vector points the way the light travels, so a negative y means the sun stands above the
  // horizon.
  EXPECT_LT(look.sunDirection.y, 0);
  EXPECT_GE(look.fogDensity, 0);
  EXPECT_LT(look.zenith.r, look.sky.r);  // the zenith is a deeper blue than the horizon
}

TEST(SkyLook, BadFilesAreRefusedWithThePlace) {
  const testing_support::TempDir dir;
  const auto file = dir / "sky.json";
  // Ends in a comma so that sunDirection can follow directly, while the string below ends without
  // one.
  const std::string colours =
      R"("horizon": [0.7, 0.8, 0.9], "zenith": [0.3, 0.5, 0.8], "skyAmbient": [0.4, 0.4, 0.5],
         "groundAmbient": [0.2, 0.2, 0.2], "sunColor": [0.9, 0.8, 0.7], "rainColor": [0.8, 0.8, 0.9],)";
  const std::string rest = R"("sunSize": 1, "fogDensity": 0.006)";
  // In order: a sun shining upwards (y is 0.2), a direction with two components, a missing
  // fogDensity, a sunSize out of range, and an unknown key.
  const struct {
    std::string text;
    std::string mentions;
  } cases[] = {
      {"{" + colours + R"("sunDirection": [0.5, 0.2, 0.5], )" + rest + "}", "/sunDirection"},
      {"{" + colours + R"("sunDirection": [0.5, -1], )" + rest + "}", "/sunDirection"},
      {"{" + colours + R"("sunDirection": [0.5, -1, 0], "sunSize": 1})", "fogDensity"},
      {"{" + colours + R"("sunDirection": [0.5, -1, 0], "sunSize": 50, "fogDensity": 0})",
       "/sunSize"},
      {"{" + colours + R"("sunDirection": [0.5, -1, 0], )" + rest + R"(, "moon": 1})", "moon"},
  };
  for (const auto& c : cases) {
    // Opening the stream truncates the file, so nothing of the previous case remains.
    std::ofstream(file) << c.text;
    engine::RenderSettings look;
    try {
      app::loadSkyLook(file, look);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("sky.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
