/*
 * Uploads a triangle list once into a static vertex buffer and redraws it with a single
 * glDrawArrays call per frame. The constructor builds the shader program and records the buffer
 * and attribute layout in a vertex array, so draw only has to bind that array to get both.
 * Construction, drawing and destruction all issue GL calls, so the GL context must be current for
 * each of them.
 */
#include "MinimalGlReference.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

#include "engine/render/Gl.h"

namespace bench {
namespace {

// Light runs from 0.3 on a face turned away from the light to 1.0 on one facing it. No model
// matrix is applied, so positions and normals must already be in world space.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
out float vLight;
void main() {
  vLight = 0.3 + 0.7 * max(dot(aNormal, normalize(vec3(0.35, 1.0, -0.45))), 0.0);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in float vLight;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(0.8) * vLight, 1.0); }
)";

}  // namespace

MinimalGlReference::MinimalGlReference(const std::vector<engine::MeshVertex>& triangles)
    : count_(static_cast<GLsizei>(triangles.size())) {
  program_ = engine::gl::buildProgram("reference", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(triangles.size() * sizeof(engine::MeshVertex)),
               triangles.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(engine::MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(engine::MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(engine::MeshVertex, normal)));
  glBindVertexArray(0);
}

MinimalGlReference::~MinimalGlReference() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
  glDeleteProgram(program_);
}

void MinimalGlReference::draw(const engine::Mat4& viewProj, int width, int height) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(0.62f, 0.75f, 0.88f, 1);
  // glClear obeys the depth mask, so with depth writes left off by earlier drawing the old depth
  // values would survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Back faces culled as the game's view does (its meshes wind clockwise in a left-handed view).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE,
                     glm::value_ptr(viewProj));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
  glBindVertexArray(0);
}

}  // namespace bench
