#include "engine/render/Overlay2D.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/Gl.h"

namespace engine {
namespace {

// Vertices the overlay's buffer holds before it takes new storage: a few frames of a busy HUD
// (the city's draws about 2000 a frame). The driver keeps the storage a queued frame still reads,
// so a larger buffer only holds more memory (2 MB a storage at 65536).
constexpr size_t kBufferVertices = 1 << 13;

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

Overlay2D::Overlay2D(const FontAtlas& font) : font_(&font) {
  program_ = gl::buildProgram("overlay", kVertex, kFragment);
  // No mipmaps: glyph edges would bleed between neighbours of the atlas through them.
  const FontAtlas::Coverage& atlas = font.atlas();
  fontTexture_ = gl::uploadCoverage(atlas.width, atlas.height, atlas.values.data());
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

Overlay2D::~Overlay2D() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &fontTexture_);
  glDeleteProgram(program_);
}

void Overlay2D::begin(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  vertices_.clear();
  batchTexture_ = fontTexture_;
  pendingCalls_ = 0;
}

void Overlay2D::useTexture(GLuint texture) {
  if (texture != batchTexture_) {
    flush();
    batchTexture_ = texture;
  }
}

void Overlay2D::quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, GLuint texture) {
  useTexture(texture);
  const Vec4 c{color.r, color.g, color.b, color.a};
  const Vertex a{min, uvMin, c}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, c}, d{max, uvMax, c},
      e{{min.x, max.y}, {uvMin.x, uvMax.y}, c};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void Overlay2D::rect(PixelRect r, Color color) {
  const Vec2 white = font_->whiteUv();
  quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, white, white, color, fontTexture_);
}

void Overlay2D::image(PixelRect r, GLuint texture, Vec2 uvMin, Vec2 uvMax, Color tint) {
  if (texture == 0) return rect(r, tint);
  quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uvMin, uvMax, tint, texture);
}

void Overlay2D::triangle(const std::array<Vec2, 3>& corners, const std::array<Vec2, 3>& uvs,
                         GLuint texture, Color color) {
  const bool plain = texture == 0;
  useTexture(plain ? fontTexture_ : texture);
  const Vec4 c{color.r, color.g, color.b, color.a};
  for (size_t i = 0; i < corners.size(); ++i)
    vertices_.push_back({corners[i], plain ? font_->whiteUv() : uvs[i], c});
}

void Overlay2D::text(std::string_view utf8, Vec2 origin, float pixelHeight, Color color) {
  font_->layout(utf8, origin, pixelHeight, [&](const FontAtlas::Quad& q) {
    quad(q.min, q.max, q.uvMin, q.uvMax, color, fontTexture_);
  });
}

void Overlay2D::flush() {
  if (vertices_.empty()) return;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(width_),
              static_cast<float>(height_));
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Batches go one after another into one buffer, given new storage only once it is full:
  // software GL kept the storage of every batch re-specified while frames were still queued
  // (hundreds of megabytes over a minute). A range written since the new storage is never in use.
  const size_t count = vertices_.size();
  if (used_ + count > capacity_) {
    capacity_ = std::max(count, kBufferVertices);
    used_ = 0;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Vertex));
  void* into =
      glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_ * sizeof(Vertex)), bytes,
                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (into != nullptr) {
    std::memcpy(into, vertices_.data(), static_cast<size_t>(bytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(used_), static_cast<GLsizei>(count));
  }
  used_ += count;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  vertices_.clear();
  ++pendingCalls_;
}

void Overlay2D::end() {
  flush();
  drawCalls_ = pendingCalls_;
}

}  // namespace engine
