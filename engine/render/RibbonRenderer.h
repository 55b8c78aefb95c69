#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RibbonMesh.h"

namespace engine {

class Engine;

// Draws every active LineRenderer of the running scene from the active camera, over what the
// scene renderer drew (its depth kept): unlit, the material's texture scrolled by its offset,
// the dark of the texture let half through. Lines of one look share a draw call.
// Needs a current GL 3.3 context.
class RibbonRenderer {
 public:
  // Throws std::runtime_error when the shader does not build.
  RibbonRenderer();
  RibbonRenderer(const RibbonRenderer&) = delete;
  RibbonRenderer& operator=(const RibbonRenderer&) = delete;
  ~RibbonRenderer();

  // Optional; lines naming a material that is not found are drawn with their own colour.
  void setMaterials(const MaterialLookup* materials) { materials_ = materials; }

  struct FrameStats {
    int lines = 0;
    int vertices = 0;
    int drawCalls = 0;
  };
  // Draws into the current framebuffer's (0, 0, width, height); nothing without a camera.
  FrameStats render(Engine& engine, int width, int height);

 private:
  struct Batch {
    GLuint texture = 0;
    Color tint{};
    Vec2 offset{0, 0};
    size_t first = 0, count = 0;
  };
  GLuint texture(Engine& engine, const std::string& name);

  const MaterialLookup* materials_ = nullptr;
  GLuint program_ = 0, vao_ = 0, buffer_ = 0;
  size_t capacity_ = 0;
  std::map<std::string, GLuint, std::less<>> textures_;
  std::vector<RibbonVertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace engine
