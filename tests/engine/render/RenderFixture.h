#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Gl.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TestScene.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"

namespace render_test {

inline int brightness(const uint8_t* p) {
  return p[0] + p[1] + p[2];
}

// A pixel of the sky between its horizon and its zenith: each channel between theirs.
inline bool skyBetween(const uint8_t* p, engine::Color horizon, engine::Color zenith) {
  const float h[] = {horizon.r, horizon.g, horizon.b}, z[] = {zenith.r, zenith.g, zenith.b};
  for (int i = 0; i < 3; ++i)
    if (p[i] < std::min(h[i], z[i]) * 255 - 2 || p[i] > std::max(h[i], z[i]) * 255 + 2)
      return false;
  return true;
}

// Where a world point lands in an image the active camera took (rows from the top).
inline const uint8_t* pixelUnder(const engine::Bitmap& image, engine::Vec3 world) {
  const engine::Vec3 s = engine::Camera::active()->worldToScreenPoint(world);
  const int x = static_cast<int>(s.x);
  const int y = image.height - 1 - static_cast<int>(s.y);
  EXPECT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height && s.z > 0)
      << "point off screen at " << x << "," << y;
  return image.pixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

// A fresh engine and an offscreen GL window per test. Failing to get a GL context fails the
// test: a renderer test that skips would hide a broken desktop build.
class RenderTest : public testing_support::EngineTest {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    window_ = engine::Window::open({.title = "test", .width = kWidth, .height = kHeight}, error);
    ASSERT_NE(window_, nullptr) << "no GL context: " << error;
    engine().service<engine::Screen>().resize(window_->width(), window_->height());
    renderer_ = std::make_unique<engine::SceneRenderer>();
  }
  // GL objects go before their context.
  void TearDown() override {
    EngineTest::TearDown();
    renderer_.reset();
    window_.reset();
  }

  engine::Window& window() { return *window_; }
  engine::SceneRenderer& renderer() { return *renderer_; }

  // Runs a frame, draws it and reads it back.
  engine::Bitmap draw() {
    frame();
    last_ = renderer_->render(engine(), window_->width(), window_->height());
    renderer_->drawWeather(engine(), window_->height());
    engine::Bitmap image = engine::gl::readFramebuffer(window_->width(), window_->height());
    window_->swap();
    return image;
  }
  const engine::SceneRenderer::FrameStats& lastStats() const { return last_; }

  engine::Camera& addCamera(engine::Vec3 position, engine::Vec3 target) {
    return render_test::addCamera(engine(), position, target);
  }

  const uint8_t* pixelAt(const engine::Bitmap& image, engine::Vec3 world) {
    return pixelUnder(image, world);
  }

 private:
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
  engine::SceneRenderer::FrameStats last_;
};

// A render test with the bundled font and a 2D overlay over the frame.
class OverlayTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    font_ = engine::FontAtlas::load(ROUTE62_CONTENT_DIR "/fonts/DejaVuSans.ttf", error);
    ASSERT_TRUE(font_) << error;
    overlay_.emplace(*font_);
  }
  // Derived fixtures drop what draws through the overlay first.
  void TearDown() override {
    overlay_.reset();
    RenderTest::TearDown();
  }
  // Pixel at screen coordinates with y up, as the overlay takes them.
  static const uint8_t* at(const engine::Bitmap& image, int x, int y) {
    return image.pixel(x, image.height - 1 - y);
  }

  std::optional<engine::FontAtlas> font_;
  std::optional<engine::Overlay2D> overlay_;
};

// An overlay test that also draws the scene's interface widgets.
class UiTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    if (HasFatalFailure()) return;
    ui_.emplace(*overlay_);
  }
  void TearDown() override {
    ui_.reset();
    OverlayTest::TearDown();
  }

  // Runs a frame, draws the 3D view and the interface over it, and reads the result back.
  engine::Bitmap drawUi() {
    frame();
    renderer().render(engine(), kWidth, kHeight);
    overlay_->begin(kWidth, kHeight);
    ui_->draw(engine());
    overlay_->end();
    return engine::gl::readFramebuffer(kWidth, kHeight);
  }

  std::optional<engine::UiRenderer> ui_;
};

}  // namespace render_test
