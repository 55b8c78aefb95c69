/*
 * Copies a mesh into a vertex array with one vertex and one index buffer, and deletes them again.
 * GpuMesh holds bare GL names, so copies share the same objects, and its owner must call
 * releaseMesh while the context is current.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace engine {

GpuMesh uploadMesh(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.indices);
  // The vertex array records this binding, so it has to be bound already, and the index buffer
  // must not be unbound before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  // A divisor of 1 steps these once per instance; their pointers must be set before drawing.
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return m;
}

void releaseMesh(GpuMesh& m) {
  if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
  if (m.vertices != 0) glDeleteBuffers(1, &m.vertices);
  if (m.indices != 0) glDeleteBuffers(1, &m.indices);
  // Zeroed names make a second release do nothing.
  m = {};
}

}  // namespace engine
