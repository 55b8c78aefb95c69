#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RibbonMesh.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Engine;
class LineRenderer;

// Draws every active LineRenderer of the running scene from the active camera, over what the
// scene renderer drew (its depth kept): unlit, the material's texture scrolled by its offset,
// the dark of the texture let half through, fading into the scene's fog. A line's mesh is kept
// until the line changes; pieces of it beyond the fog or out of view are not sent, and the rest
// of the lines of one look go in one draw call. Needs a current GL 3.3 context.
class RibbonRenderer {
 public:
  // Throws std::runtime_error when the shader does not build.
  RibbonRenderer();
  RibbonRenderer(const RibbonRenderer&) = delete;
  RibbonRenderer& operator=(const RibbonRenderer&) = delete;
  ~RibbonRenderer();

  // Optional; lines naming a material that is not found are drawn with their own colour.
  void setMaterials(const MaterialLookup* materials) { materials_ = materials; }
  // Whether the line textures uploaded from now on get mipmaps (trilinear) or not (bilinear).
  void setMipmaps(bool on) { textures_.mipmaps = on; }
  // The scene's exponential-squared fog (per metre; 0: none) and its colour.
  void setFog(float density, Color color) {
    fogDensity_ = density;
    fogColor_ = color;
  }

  struct FrameStats {
    int lines = 0;
    int vertices = 0;  // sent this frame
    int drawCalls = 0;
  };
  // Draws into the current framebuffer's (0, 0, width, height); nothing without a camera.
  FrameStats render(Engine& engine, int width, int height);

 private:
  // A run of a ribbon's quads and the sphere around it.
  struct Piece {
    GLint first = 0;
    GLsizei count = 0;
    Vec3 centre{0, 0, 0};
    float radius = 0;
  };
  // A line's ribbon as last built, kept while the line and its shape stay the same.
  struct Cached {
    uint64_t revision = 0;
    RibbonShape shape;
    std::vector<RibbonVertex> vertices;
    std::vector<Piece> pieces;  // first relative to the line's own vertices
    size_t offset = 0;          // where the vertices sit in the buffer
    int unseen = 0;             // frames since the line was last drawn
  };
  struct Batch {
    GLuint texture = 0;
    Color tint{};
    Vec2 offset{0, 0};
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
  };
  static void cut(Cached& cached);
  void upload(const std::vector<const LineRenderer*>& lines);

  const MaterialLookup* materials_ = nullptr;
  float fogDensity_ = 0;
  Color fogColor_{};
  GLuint program_ = 0, vao_ = 0, buffer_ = 0;
  size_t capacity_ = 0;
  TextureCache textures_;
  std::unordered_map<const LineRenderer*, Cached> cache_;
  std::vector<const LineRenderer*> uploaded_;  // the lines in the buffer, in order
  std::vector<RibbonVertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace engine
