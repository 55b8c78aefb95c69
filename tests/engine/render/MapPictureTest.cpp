#include "engine/render/MapPicture.h"

#include <glm/trigonometric.hpp>

#include "engine/render/RenderFixture.h"

namespace {

using engine::MapPicture;

class MapPictureTest : public render_test::RenderTest {};

// 100 m over a disc of 50 pixels: 2 m a pixel.
constexpr MapPicture::View kView{{10, 20}, 30, 100, 50};

// A picture is kept while the view moves and turns by less than half a pixel and for at most
// its refresh frames; a larger move or turn, another size, or the frames running out draw it
// again.
TEST_F(MapPictureTest, KeptUntilTheViewMovesByHalfAPixelOrItsFramesRunOut) {
  MapPicture picture;
  EXPECT_TRUE(picture.stale(kView, 4));  // nothing drawn yet
  picture.begin(kView);
  EXPECT_EQ(picture.side(), 101);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const float halfPixelTurn = glm::degrees(0.5f / kView.discRadius);
  struct Case {
    const char* what;
    MapPicture::View view;
    bool stale;
  };
  const Case cases[] = {
      {"the same view", kView, false},
      {"moved under half a pixel", {{10.9f, 20}, 30, 100, 50}, false},
      {"moved half a pixel", {{11, 20}, 30, 100, 50}, true},
      {"turned under half a pixel", {{10, 20}, 30 + 0.9f * halfPixelTurn, 100, 50}, false},
      {"turned half a pixel", {{10, 20}, 30 + 1.1f * halfPixelTurn, 100, 50}, true},
      {"turned round through north", {{10, 20}, 30 - 360, 100, 50}, false},
      {"another radius", {{10, 20}, 30, 120, 50}, true},
      {"another disc", {{10, 20}, 30, 100, 60}, true},
  };
  for (const Case& c : cases) {
    picture.begin(kView);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(picture.stale(c.view, 4), c.stale) << c.what;
  }

  picture.begin(kView);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (int frame = 1; frame < 4; ++frame)
    EXPECT_FALSE(picture.stale(kView, 4)) << frame;
  EXPECT_TRUE(picture.stale(kView, 4));  // the fourth frame draws it again
  EXPECT_TRUE(picture.stale(kView, 1));  // one frame: drawn every frame
}

}  // namespace
