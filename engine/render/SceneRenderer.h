#pragma once

#include <epoxy/gl.h>

#include <array>
#include <functional>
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
  Color sky{0.72f, 0.80f, 0.88f, 1};            // the sky at the horizon: clear colour and fog
  Color zenith{0.30f, 0.50f, 0.82f, 1};         // the sky straight up
  Color skyAmbient{0.42f, 0.46f, 0.52f, 1};     // ambient light on faces turned up
  Color groundAmbient{0.24f, 0.23f, 0.21f, 1};  // ambient light on faces turned down
  Color sunColor{0.80f, 0.76f, 0.66f, 1};
  Vec3 sunDirection{-0.35f, -1.0f, 0.45f};  // the way sunlight travels
  float sunSize = 1.2f;                     // the sun disc's radius, degrees
  Color rainColor{0.78f, 0.82f, 0.9f, 1};   // rain streaks
  float fogDensity = 0.006f;                // exponential-squared fog, per metre
  int shadowMapSize = 1024;                 // 0 draws no shadows
  float shadowDistance = 90;                // how far ahead of the camera shadows reach
  float shadowSoftness = 0;                 // texels; above 0 blurs shadow edges (4 lookups)
  bool mipmaps = true;  // textures filtered trilinear; false: bilinear, cheaper on software GL
  float mapSmallestShape = 1;  // pixels across: narrower shapes are left out of a top-down view
  // Shapes of up to detailRadius metres (props) whose size in pixels, times the share of their
  // colour the fog leaves, is under detailPixels are left out of the main view.
  float detailRadius = 0;
  float detailPixels = 1;
  int mapRefreshFrames = 1;  // the most frames a minimap's picture of the scene is kept
};

// What the weather (engine::Atmosphere) made of the settings in the last frame.
struct FrameLook {
  float fogDensity = 0;
  Color fogColor{};
  float light = 1;
  float rain = 0;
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
    int uploads = 0;      // instance buffers sent
  };
  // Draws into the current framebuffer's (0, 0, width, height): the world and the sky behind it.
  FrameStats render(Engine& engine, int width, int height);
  // While the last render() saw rain, its streaks over the whole view: drawn after whatever else
  // lies in the world (the route line), so the rain falls in front of it too.
  void drawWeather(Engine& engine, int height);
  // The fog and light the last render() drew with, for what is drawn into the same view later.
  const FrameLook& look() const { return look_; }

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
  // lit by the sun without shadows or fog. Only shapes near the view and at least
  // settings.mapSmallestShape pixels across are sent, so a small map stays cheap on software GL;
  // `visuals` counts the shapes sent. For the view of the scene's active minimap, render() has sent
  // them with the main view's already.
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
  // The shapes a top-down view shows, into nearby_; `metresPerPixel` 0 keeps the small ones.
  void gatherNearby(Vec2 center, float radius, float metresPerPixel);
  void planMap(Engine& engine);
  void takeWeather(Engine& engine);
  void drawSky(const Mat4& viewProj, Vec3 eye);
  void drawRain(double seconds, int height);
  void add(int mesh, GLuint texture, const Instance& instance, bool castsShadow);
  // A Shape::Model visual: one instance per part of its node (SceneRendererModels.cpp).
  void addModel(Engine& engine, const Visual& v, const Mat4& base, Color paint, Vec2 offset,
                const std::string& paintTexture);
  const GpuMesh& meshOf(int mesh) const;
  Mat4 lightViewProjection(Vec3 eye, Vec3 forward) const;
  void drawShadowMap(const Mat4& lightViewProj, FrameStats& stats);
  // The instances of `from` that may show through `viewProj`, into `into`.
  // Which small shapes the main view leaves out: those of at most `largest` metres' radius whose
  // size on the screen, times the share of their colour the fog leaves, is under `smallest`
  // pixels.
  struct Detail {
    Vec3 eye;
    float pixelsPerMetre;  // at a metre's distance
    float fogDensity;
    float largest;
    float smallest;
    bool shows(Vec3 centre, float radius) const;
  };
  static void cull(const std::vector<Batch>& from, const Mat4& viewProj, std::vector<Batch>& into,
                   const Detail* detail = nullptr);
  static void sortForEarlyDepth(std::vector<Batch>& batches, Vec3 eye);
  // The lit program's variants, by these flags (litPrograms_).
  enum LitFlags { kShadows = 1, kTextured = 2, kDiscMask = 4 };
  static GLuint buildLit(int flags);
  // The two programs of a lit pass, for shapes with and without a texture of their own.
  struct LitPass {
    GLuint plain = 0, textured = 0;
  };
  // Both programs of a pass given their uniforms; `more` adds the pass's own to each.
  LitPass prepareLit(int flags, const Mat4& viewProj, float fogDensity, Vec3 eye,
                     const std::function<void(GLuint)>& more);
  // `pass` null: the shadow map's depth, with the program already in use.
  void drawBatches(const std::vector<Batch>& batches, const LitPass* pass, size_t firstInstance,
                   FrameStats& stats);
  void bindInstances(int mesh, size_t firstInstance);
  void ensureShadowMap();
  void upload(std::initializer_list<const std::vector<Batch>*> lists);

  const MaterialLookup* materials_ = nullptr;
  std::array<GpuMesh, kMeshKinds> meshes_{};
  GLuint instanceBuffer_ = 0;
  std::array<GLuint, 8> litPrograms_{};
  GLuint depthProgram_ = 0, skyProgram_ = 0, rainProgram_ = 0;
  GLuint whiteTexture_ = 0;  // the texture of shapes that have none
  GLuint emptyVao_ = 0;      // full-screen passes make their corners from the vertex index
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
  FrameLook look_;
  bool worldDrawn_ = false;  // the last render() had a camera: rain falls only on a world
  // The map's share sent with this frame's upload: for which view, and where in the buffer.
  struct MapPlan {
    bool ready = false;
    Vec2 center{0, 0};
    float radius = 0;
    float metresPerPixel = 0;  // the disc's scale when the map was last drawn
    size_t first = 0;
  } mapPlan_;
};

}  // namespace engine
