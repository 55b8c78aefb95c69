#pragma once

#include <epoxy/gl.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Visual.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/ModelMeshes.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Engine;

// The look of the world: sky and fog, the sun and its shadows, the ambient light.
struct RenderSettings {
  Color sky{0.62f, 0.75f, 0.88f, 1};            // clear colour, and the colour distance fades into
  Color skyAmbient{0.42f, 0.46f, 0.52f, 1};     // ambient light on faces turned up
  Color groundAmbient{0.24f, 0.23f, 0.21f, 1};  // ambient light on faces turned down
  Color sunColor{0.80f, 0.76f, 0.66f, 1};
  Vec3 sunDirection{-0.35f, -1.0f, 0.45f};  // the way sunlight travels
  float fogDensity = 0.006f;                // exponential-squared fog, per metre
  int shadowMapSize = 1024;                 // 0 draws no shadows
  float shadowDistance = 90;                // how far ahead of the camera shadows reach
};

// Draws every active Visual of the running scene from the active camera: lit by a sun with a
// shadow map and a sky/ground ambient, fading into fog. Shapes of one kind and texture are drawn
// in one instanced call, which keeps software GL fast. Needs a current GL 3.3 context.
class SceneRenderer {
 public:
  // Throws std::runtime_error when a shader does not build.
  SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  RenderSettings settings;
  // Optional; Visuals naming a material that is not found are drawn plain.
  void setMaterials(const MaterialLookup* materials) { materials_ = materials; }

  struct FrameStats {
    bool camera = false;  // false: no active camera, only the sky was drawn
    int visuals = 0;
    int drawCalls = 0;
    int shapesDrawn = 0;  // instances sent to the main view, after culling to its frustum
  };
  // Draws into the current framebuffer's (0, 0, width, height).
  FrameStats render(Engine& engine, int width, int height);

  // Benchmarks: every triangle of the shapes the last render() gathered (seen or not), in world
  // space with world normals, so a bare program can draw the same triangles.
  std::vector<MeshVertex> worldTriangles() const;

  // A map's view of the world: straight down, orthographic, `heading` (the world yaw, degrees)
  // pointing up, `radius` metres from `center` (world x, z) to the disc's edge.
  struct TopDownView {
    Vec2 center{0, 0};
    float heading = 0;
    float radius = 1;
    Vec2 discCenter{0, 0};  // screen pixels of the current framebuffer
    float discRadius = 0;
  };
  // Draws the visuals this frame's render() gathered into the disc only, over what is there,
  // lit by the sun without shadows or fog. Only shapes near the view and at least a pixel across
  // are sent, so a small map stays cheap on software GL; `visuals` counts the shapes sent.
  FrameStats renderTopDown(const TopDownView& view);

 private:
  // Built-in shapes first; a model part's mesh is kMeshKinds + its index in models_.
  enum MeshKind { kBox, kSphere, kCylinder, kQuad, kMeshKinds };
  struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 uv;  // scale xy, offset zw
  };
  struct Batch {
    int mesh;
    GLuint texture;
    std::vector<Instance> instances;
  };

  void collect(Engine& engine);
  void add(int mesh, GLuint texture, const Instance& instance, bool castsShadow);
  // A Shape::Model visual: one instance per part of its node (SceneRendererModels.cpp).
  void addModel(Engine& engine, const Visual& v, const Mat4& base, Color paint, Vec2 offset,
                const std::string& paintTexture);
  const GpuMesh& meshOf(int mesh) const;
  Mat4 lightViewProjection(Vec3 eye, Vec3 forward) const;
  void drawShadowMap(const Mat4& lightViewProj, FrameStats& stats);
  // The instances of `from` that may show through `viewProj`, into `into`.
  static void cull(const std::vector<Batch>& from, const Mat4& viewProj, std::vector<Batch>& into);
  static void sortForEarlyDepth(std::vector<Batch>& batches, Vec3 eye);
  void drawBatches(const std::vector<Batch>& batches, bool textured, size_t firstInstance,
                   FrameStats& stats);
  void bindInstances(int mesh, size_t firstInstance);
  void ensureShadowMap();
  void upload(std::initializer_list<const std::vector<Batch>*> lists);
  void setLighting(GLuint program, bool shadows, float fogDensity, Vec3 eye);

  const MaterialLookup* materials_ = nullptr;
  std::array<GpuMesh, kMeshKinds> meshes_{};
  GLuint instanceBuffer_ = 0;
  GLuint litProgram_ = 0, depthProgram_ = 0, mapProgram_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;
  TextureCache textures_;
  ModelMeshes models_;
  std::vector<Batch> batches_;
  std::vector<Batch> casters_;
  std::vector<Batch> nearby_;          // the top-down view's share of batches_
  std::vector<Batch> inView_;          // the main view's share of batches_
  std::vector<Batch> castersInLight_;  // the shadow map's share of casters_
  std::vector<Instance> upload_;
  int visuals_ = 0;
};

}  // namespace engine
