#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

class Layout : public testing_support::EngineTest {
 protected:
  engine::RectTransform& rect(engine::SceneObject* parent = nullptr) {
    return engine().createObject("r", parent).addComponent<engine::RectTransform>();
  }
  static void expectRect(const engine::Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.max.x, max.x, 1e-3);
    EXPECT_NEAR(r.max.y, max.y, 1e-3);
  }
};

TEST_F(Layout, AnchorsPivotSizeAndScale) {
  // Screen 1280x720. A panel stretched over the right half with a 20 px margin.
  auto& panel = rect();
  panel.anchorMin = {0.5f, 0};
  panel.anchorMax = {1, 1};
  panel.sizeDelta = {-40, -40};
  expectRect(panel.screenRect(), {660, 20}, {1260, 700});

  // A 100x50 child pinned to the panel's top-right corner by its own top-right corner.
  auto& child = rect(&panel.object());
  child.anchorAt({1, 1});
  child.pivot = {1, 1};
  child.sizeDelta = {100, 50};
  child.anchoredPosition = {-10, -10};
  expectRect(child.screenRect(), {1150, 640}, {1250, 690});
  expectRect(child.rect(), {-100, -50}, {0, 0});

  // Scaling the panel scales the child about the panel's pivot (its centre, 960,360).
  panel.object().transform().setLocalScale({0.5f, 0.5f, 1});
  expectRect(child.screenRect(), {1055, 500}, {1105, 525});

  engine().service<engine::Screen>().resize(640, 360);
  panel.object().transform().setLocalScale({1, 1, 1});
  expectRect(panel.screenRect(), {340, 20}, {620, 340});
}

TEST_F(Layout, ScreenPointToLocal) {
  auto& r = rect();
  r.anchorAt({0, 0});
  r.pivot = {1, 0.5f};  // the middle of its right edge
  r.sizeDelta = {200, 100};
  r.anchoredPosition = {300, 100};
  Vec2 local;
  ASSERT_TRUE(r.screenPointToLocal({250, 125}, local));
  EXPECT_NEAR(local.x, -50, 1e-4);
  EXPECT_NEAR(local.y, 25, 1e-4);
  r.object().transform().setLocalScale({0, 1, 1});
  EXPECT_FALSE(r.screenPointToLocal({250, 125}, local));
}

}  // namespace
