#include "engine/render/RibbonRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/LineRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec2 uOffset;
out vec2 vUv;
void main() {
  vUv = aUv + uOffset;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  vec3 texel = texture(uTexture, vUv).rgb;
  float light = max(texel.r, max(texel.g, texel.b));
  fragColor = vec4(uTint.rgb * texel, uTint.a * mix(0.45, 1.0, light));
}
)";

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

RibbonRenderer::RibbonRenderer() {
  program_ = gl::buildProgram("ribbon", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(RibbonVertex, uv)));
  glBindVertexArray(0);
}

RibbonRenderer::~RibbonRenderer() {
  for (auto& [name, id] : textures_)
    glDeleteTextures(1, &id);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

GLuint RibbonRenderer::texture(Engine& engine, const std::string& name) {
  if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
  auto image = builtinTexture(name);
  if (!image) {
    engine.log().warning("Renderer: unknown texture \"" + name + "\", drawn plain");
    image = builtinTexture("white");
  }
  const GLuint id = gl::uploadTexture(*image);
  textures_.emplace(name, id);
  return id;
}

RibbonRenderer::FrameStats RibbonRenderer::render(Engine& engine, int width, int height) {
  FrameStats stats;
  const Camera* camera = Camera::active();
  if (camera == nullptr) return stats;
  vertices_.clear();
  batches_.clear();
  for (const LineRenderer* line : engine.findObjectsOfType<LineRenderer>()) {
    if (!line->activeAndEnabled() || line->positionCount() < 2) continue;
    const std::optional<MaterialLook> look = materials_ != nullptr && !line->material.empty()
                                                 ? materials_->find(line->material)
                                                 : std::nullopt;
    Batch batch;
    batch.texture = texture(engine, look && !look->texture.empty() ? look->texture : "white");
    batch.tint = look ? times(line->color, look->tint) : line->color;
    batch.offset = look ? look->textureOffset : Vec2{0, 0};
    batch.first = vertices_.size();
    const float repeat = line->textureLength > 0 ? line->textureLength : line->width;
    appendRibbon(line->positions(), {line->width, line->heightOffset, line->cornerRadius, repeat},
                 vertices_);
    batch.count = vertices_.size() - batch.first;
    if (batch.count == 0) continue;
    ++stats.lines;
    // Lines of one look share a draw call.
    if (!batches_.empty()) {
      Batch& last = batches_.back();
      if (last.texture == batch.texture && last.tint == batch.tint && last.offset == batch.offset &&
          last.first + last.count == batch.first) {
        last.count += batch.count;
        continue;
      }
    }
    batches_.push_back(batch);
  }
  stats.vertices = static_cast<int>(vertices_.size());
  if (batches_.empty()) return stats;

  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(RibbonVertex));
  if (vertices_.size() > capacity_) {
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
    capacity_ = vertices_.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  }
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  const Mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE,
                     glm::value_ptr(viewProj));
  glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
  const GLint tint = glGetUniformLocation(program_, "uTint");
  const GLint offset = glGetUniformLocation(program_, "uOffset");
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (const Batch& b : batches_) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glUniform4f(tint, b.tint.r, b.tint.g, b.tint.b, b.tint.a);
    glUniform2f(offset, b.offset.x, b.offset.y);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return stats;
}

}  // namespace engine
