#pragma once

#include <epoxy/gl.h>

#include "engine/render/ShapeMesh.h"

namespace engine {

// A mesh in GL buffers, laid out for the scene's instanced programs: vertex attributes 0..2,
// instance attributes 3..8 enabled with a divisor of 1 (the renderer points them per draw).
struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

GpuMesh uploadMesh(const MeshData& data);
void releaseMesh(GpuMesh& mesh);

}  // namespace engine
