#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteFolder.h"
#include "support/TempDir.h"

namespace {

// Once a picture is on the GPU its pixels go: the allocation itself, not only the size (an
// emptied vector keeps its memory), while its size and borders stay for the layout.
TEST(SpriteFolderMemoryTest, DroppedPixelsGiveTheirMemoryBack) {
  testing_support::TempDir dir{"route62-sprites"};
  std::string error;
  ASSERT_TRUE(engine::writePng(dir.path() / "panel.png", engine::Bitmap(64, 32), error)) << error;
  std::ofstream(dir.path() / "recipes.json") << R"({"sprites": {"panel": {"slice": 4}}})";
  engine::Log log;
  engine::SpriteFolder folder(dir.path(), log);
  const engine::SpritePicture* found = folder.find("panel");
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->pixels.rgba.size(), 64u * 32u * 4u);
  folder.dropPixels("panel");
  found = folder.find("panel");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->pixels.rgba.capacity(), 0u);
  EXPECT_EQ(found->pixels.width, 64);
  EXPECT_EQ(found->pixels.height, 32);
  EXPECT_EQ(found->left, 4);
}

}  // namespace
