#pragma once

#include <epoxy/gl.h>

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontAtlas.h"

namespace engine {

// A rectangle in screen pixels, origin at the bottom-left corner like the Screen and the
// cameras' screen points.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The 2D pass over the 3D view: coloured and textured quads and text, batched in submission
// order (later on top) and alpha-blended. The HUD and menus draw through it. Needs a current GL
// 3.3 context.
class Overlay2D {
 public:
  // Throws std::runtime_error when its shader does not build.
  explicit Overlay2D(const FontAtlas& font);
  Overlay2D(const Overlay2D&) = delete;
  Overlay2D& operator=(const Overlay2D&) = delete;
  ~Overlay2D();

  const FontAtlas& font() const { return *font_; }

  void begin(int width, int height);
  void rect(PixelRect r, Color color);
  // `uvMin`/`uvMax`: the part of the texture shown (0..1); the tint multiplies it. Texture 0
  // draws the tint plain.
  void image(PixelRect r, GLuint texture, Vec2 uvMin, Vec2 uvMax, Color tint);
  // A triangle of a texture (0 for the atlas's white, a plain colour).
  void triangle(const std::array<Vec2, 3>& corners, const std::array<Vec2, 3>& uvs, GLuint texture,
                Color color);
  // One line with its baseline starting at `origin`.
  void text(std::string_view utf8, Vec2 origin, float pixelHeight, Color color);
  // Draws what was queued so far, so that another pass can draw over it before the rest.
  void flush();
  // Draws what was queued since begin().
  void end();

  // Draw calls of the last end(): a new batch starts only when the texture changes.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };
  void quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, GLuint texture);
  void useTexture(GLuint texture);

  const FontAtlas* font_;
  GLuint program_ = 0, vao_ = 0, buffer_ = 0, fontTexture_ = 0;
  GLuint batchTexture_ = 0;
  std::vector<Vertex> vertices_;
  size_t capacity_ = 0, used_ = 0;  // vertices of the buffer's storage, and those written
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0, pendingCalls_ = 0;
};

}  // namespace engine
