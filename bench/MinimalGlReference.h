#pragma once

// The bare reference a desktop frame is measured against: the same world triangles in one static
// buffer, drawn in one call by a minimal shader (one light, no texture, no shadows, no fog) into
// the same window, with a clear and glFinish, as a minimal SDL2 + GL program would.

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShapeMesh.h"

namespace bench {

class MinimalGlReference {
 public:
  explicit MinimalGlReference(const std::vector<engine::MeshVertex>& triangles);
  ~MinimalGlReference();
  MinimalGlReference(const MinimalGlReference&) = delete;
  MinimalGlReference& operator=(const MinimalGlReference&) = delete;

  void draw(const engine::Mat4& viewProj, int width, int height) const;
  size_t triangles() const { return static_cast<size_t>(count_) / 3; }

 private:
  GLuint vao_ = 0, buffer_ = 0, program_ = 0;
  GLsizei count_ = 0;
};

}  // namespace bench
