/*
 * Keeps a map drawing in an offscreen framebuffer and decides when it needs redrawing. stale
 * compares the wanted view with the one last drawn, and begin readies the target, records the view
 * and restarts the age count. The caller must draw the map after begin, which already marks the
 * picture valid. GL calls here, the destructor's included, need the context current.
 */
#include "engine/render/MapPicture.h"

#include <cmath>

namespace engine {
namespace {

// Moves and turns of less than this share of a pixel do not show.
constexpr float kPixelShare = 0.5f;

}  // namespace

MapPicture::~MapPicture() {
  release();
}

void MapPicture::release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  fbo_ = texture_ = depth_ = 0;
  side_ = 0;
  valid_ = false;
}

// Each call adds one to the age, so it should be called once per frame.
bool MapPicture::stale(const View& view, int refreshFrames) {
  ++age_;
  if (!valid_ || age_ >= refreshFrames || view.radius != drawn_.radius ||
      view.discRadius != drawn_.discRadius || view.discRadius <= 0)
    return true;
  // A radius of 100 over a disc of 50 pixels is 2 metres per pixel, so a move of 1 metre reaches
  // the half-pixel limit.
  const float metresPerPixel = view.radius / view.discRadius;
  const float moved = glm::length(view.center - drawn_.center) / metresPerPixel;
  // A turn moves the disc's edge by its radius times the angle.
  float turn = std::fmod(std::abs(view.heading - drawn_.heading), 360.0f);
  // Takes the short way round: headings of 350 and 10 differ by 340, which becomes 20.
  turn = std::min(turn, 360.0f - turn);
  const float edge = glm::radians(turn) * view.discRadius;
  return moved >= kPixelShare || edge >= kPixelShare;
}

void MapPicture::begin(const View& view, Color background) {
  // Covers the disc's full width, rounded up, plus one pixel: a disc radius of 50 gives 101.
  const int side = static_cast<int>(std::ceil(view.discRadius * 2)) + 1;
  if (side != side_) {
    release();
    side_ = side;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // This framebuffer and its viewport stay set on return, so the caller must restore its own.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, side_, side_);
  glClearColor(background.r, background.g, background.b, background.a);
  glClear(GL_COLOR_BUFFER_BIT);
  drawn_ = view;
  valid_ = true;
  age_ = 0;
}

}  // namespace engine
