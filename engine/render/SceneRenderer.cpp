#include "engine/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Atmosphere.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/map/Minimap.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// Instance attributes: model matrix in 3..6, colour in 7, uv scale/offset in 8. Lighting and fog
// are per vertex (faces are flat and fog changes slowly), so a pixel only adds its texture, and
// its shadow where the map is on: SHADOWS, TEXTURED and DISC_MASK make the variants.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
uniform mat4 uViewProj;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec3 vLit;  // fogged light of the surface, sun included unless a shadow may take it
out vec3 vFog;  // the fog's own share of the colour
#ifdef SHADOWS
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
out vec3 vSun;
out vec4 vLight;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  // Models turn and scale without shear: dividing by the squared scales gives the normal matrix.
  mat3 m = mat3(iModel);
  vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
#ifdef TEXTURED
  vUv = aUv * iUv.xy + iUv.zw;
#endif
  float f = uFogDensity * length(world.xyz - uEye);
  float clear = exp(-f * f);
  vec3 ambient = iColor.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 sun = iColor.rgb * uSunColor * max(dot(n, uToSun), 0.0);
#ifdef SHADOWS
  vLit = ambient * clear;
  vSun = sun * clear;
  vLight = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
#else
  vLit = (ambient + sun) * clear;
#endif
  vFog = uFogColor * (1.0 - clear);
  gl_Position = uViewProj * world;
}
)";

// DISC_MASK keeps fragments inside the disc uDisc (centre x, y and radius in window pixels), in
// a program of its own so the main view keeps its early depth test.
constexpr const char* kLitFragment = R"(
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec3 vLit;
in vec3 vFog;
#ifdef SHADOWS
in vec3 vSun;
in vec4 vLight;
uniform sampler2DShadow uShadow;
uniform vec2 uShadowSoft;
float sunVisibility() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Linear filtering of a comparison texture is a 2x2 PCF of its own; four of them around the
  // point soften the edge further.
  if (uShadowSoft.x <= 0.0) return texture(uShadow, p);
  vec2 d = uShadowSoft;
  return 0.25 * (texture(uShadow, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
                 texture(uShadow, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
                 texture(uShadow, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
                 texture(uShadow, vec3(p.xy + vec2(d.x, d.y), p.z)));
}
#endif
#ifdef DISC_MASK
uniform vec3 uDisc;
#endif
out vec4 fragColor;
void main() {
#ifdef DISC_MASK
  if (distance(gl_FragCoord.xy, uDisc.xy) > uDisc.z) discard;
#endif
  vec3 light = vLit;
#ifdef SHADOWS
  if (vSun != vec3(0.0)) light += vSun * sunVisibility();
#endif
#ifdef TEXTURED
  light *= texture(uTexture, vUv).rgb;
#endif
  fragColor = vec4(light + vFog, 1.0);
}
)";

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A triangle over the view from the row uBottom up, at the far plane, from the vertex index
// alone, with the world direction it looks along (linear across the screen, so it interpolates
// exactly).
constexpr const char* kScreenVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform float uBottom;  // in the view's -1..1: the lowest row it covers
out vec3 vDirection;
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 2.0 - uBottom : uBottom);
  vec4 far = uInverseViewProj * vec4(ndc, 1.0, 1.0);
  vDirection = far.xyz / far.w - uEye;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The sky behind the world: horizon to zenith by height, with the sun's disc and glow; dull
// and grey as the weather takes the light (uClear: 1 under a clear sky).
constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunCos;
uniform float uLight;
uniform float uClear;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDirection);
  vec3 sky = mix(uHorizon, uZenith, sqrt(max(dir.y, 0.0)));
  float toSun = max(dot(dir, uToSun), 0.0);
  // The glows fall off as toSun^300 and toSun^12, which near the sun are exp(n (toSun - 1)):
  // one exp2 each instead of a pow's log and exp, on every pixel of sky.
  float fromSun = (toSun - 1.0) * 1.442695;
  sky += uSunColor * uClear * (0.5 * exp2(300.0 * fromSun) + 0.2 * exp2(12.0 * fromSun));
  sky = mix(sky, uSunColor * 1.4, uClear * smoothstep(uSunCos - 0.0004, uSunCos, toSun));
  float grey = dot(sky, vec3(0.3, 0.5, 0.2));
  fragColor = vec4(mix(vec3(grey), sky, uClear) * uLight, 1.0);
}
)";

// Rain: thin slanted streaks falling across the view, a column of its own pace each.
constexpr const char* kRainFragment = R"(#version 330 core
uniform float uTime;
uniform float uHeight;
uniform float uRain;
uniform vec3 uRainColor;
out vec4 fragColor;
float hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }
void main() {
  vec2 p = gl_FragCoord.xy / uHeight;
  float column = floor((p.x + p.y * 0.18) * 220.0);
  float h = hash(column);
  float fall = fract(p.y * 0.9 + uTime * (1.6 + h) + h * 17.0);
  float streak = step(0.93, fall) * step(0.45, hash(column + 91.0));
  fragColor = vec4(uRainColor, streak * uRain * 0.35);
}
)";

// Sizes of zero would make the normal matrix singular.
Vec3 safeScale(Vec3 s) {
  const auto fix = [](float v) { return std::abs(v) < 1e-4f ? 1e-4f : v; };
  return {fix(s.x), fix(s.y), fix(s.z)};
}

Vec4 toVec4(Color c) {
  return {c.r, c.g, c.b, c.a};
}

Vec3 toVec3(Color c) {
  return {c.r, c.g, c.b};
}

GLint at(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

// A textured plane repeats its texture every so many metres unless its Visual says otherwise.
constexpr float kPlaneTextureMetres = 4;

// Eye height and depth range of the top-down view: above anything a level builds.
constexpr float kMapEyeHeight = 1000;
constexpr float kMapDepth = 2000;

// How far from its centre an instance's unit shape reaches, at most, across the ground.
float groundReachOf(const Mat4& model) {
  const auto across = [&](int column) {
    return glm::length(Vec2(model[column].x, model[column].z));
  };
  return 0.5f * (across(0) + across(1) + across(2));
}

// Below the horizon the sky is its horizon colour, which the clear colour already is: the sky
// pass starts a little under the horizon's lowest point on the screen (a straight line, so its
// ends tell), in the view's -1..1 rows; -1 when the horizon is not seen the usual way up.
constexpr float kBelowHorizon = 0.05f;
float skyBottom(const Mat4& inverseViewProj, Vec3 eye) {
  float lowest = 1;
  for (const float x : {-1.0f, 1.0f}) {
    // The far plane's point at row y is (a + y b) / (a.w + y b.w); its height meets the eye's at
    // one row.
    const Vec4 a = inverseViewProj * Vec4(x, 0, 1, 1);
    const Vec4 b = inverseViewProj * Vec4(0, 1, 0, 0);
    const float rise = b.y - eye.y * b.w;
    if (rise <= 1e-6f) return -1;
    lowest = std::min(lowest, (eye.y * a.w - a.y) / rise);
  }
  return std::clamp(lowest - kBelowHorizon, -1.0f, 1.0f);
}

}  // namespace

SceneRenderer::SceneRenderer() {
  // The main view with and without shadows, the map without; each with and without a texture.
  for (const int flags : {0, int{kShadows}, int{kDiscMask}})
    for (const int texture : {0, int{kTextured}})
      litPrograms_[static_cast<size_t>(flags | texture)] = buildLit(flags | texture);
  depthProgram_ = gl::buildProgram("depth", kDepthVertex, kDepthFragment);
  skyProgram_ = gl::buildProgram("sky", kScreenVertex, kSkyFragment);
  rainProgram_ = gl::buildProgram("rain", kScreenVertex, kRainFragment);
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
  const std::array<MeshData, kMeshKinds> data{makeBox(), makeSphere(), makeCylinder(), makeQuad()};
  for (size_t i = 0; i < data.size(); ++i)
    meshes_[i] = uploadMesh(data[i]);
  glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& m : meshes_)
    releaseMesh(m);
  glDeleteBuffers(1, &instanceBuffer_);
  for (const GLuint program : litPrograms_)
    if (program != 0) glDeleteProgram(program);
  glDeleteProgram(depthProgram_);
  glDeleteProgram(skyProgram_);
  glDeleteProgram(rainProgram_);
  glDeleteVertexArrays(1, &emptyVao_);
  if (shadowFbo_ != 0) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_ != 0) glDeleteTextures(1, &shadowTexture_);
}

void SceneRenderer::add(int mesh, GLuint tex, const Instance& instance, bool castsShadow) {
  const auto find = [&](std::vector<Batch>& list, GLuint t) -> Batch& {
    for (Batch& b : list)
      if (b.mesh == mesh && b.texture == t) return b;
    return list.emplace_back(Batch{mesh, t, {}});
  };
  find(batches_, tex).instances.push_back(instance);
  if (castsShadow) find(casters_, 0).instances.push_back(instance);
}

void SceneRenderer::collect(Engine& engine) {
  textures_.mipmaps = settings.mipmaps;
  whiteTexture_ = textures_.get(engine, "white");
  for (Batch& b : batches_)
    b.instances.clear();
  for (Batch& b : casters_)
    b.instances.clear();
  visuals_ = 0;
  for (const Visual* v : engine.findObjectsOfType<Visual>()) {
    if (!v->activeAndEnabled()) continue;
    ++visuals_;
    const std::optional<MaterialLook> look = materials_ != nullptr && !v->material.empty()
                                                 ? materials_->find(v->material)
                                                 : std::nullopt;
    Color color = v->color;
    Vec2 offset{0, 0};
    std::string textureName;
    if (look) {
      color = {color.r * look->tint.r, color.g * look->tint.g, color.b * look->tint.b,
               color.a * look->tint.a};
      offset = look->textureOffset;
      textureName = look->texture;
    }
    if (v->shape == Visual::Shape::Model) {
      addModel(engine, *v, glm::translate(v->transform().worldMatrix(), v->offset), color, offset,
               textureName);
      continue;
    }
    const bool flat = v->shape == Visual::Shape::Plane || v->shape == Visual::Shape::RoadStrip;
    if (textureName.empty()) textureName = v->shape == Visual::Shape::RoadStrip ? "road" : "white";
    const GLuint tex = textures_.get(engine, textureName);
    const Mat4 base = glm::translate(v->transform().worldMatrix(), v->offset);
    const Vec3 size = safeScale(flat ? Vec3(v->size.x, 1, v->size.z) : v->size);
    Vec2 uvScale{1, 1};
    if (v->shape == Visual::Shape::RoadStrip) uvScale = {size.z / size.x, 1};
    const bool textured = textureName != "white";
    const float metres = v->textureMetres > 0 ? v->textureMetres : kPlaneTextureMetres;
    if (v->shape == Visual::Shape::Plane && textured) uvScale = {size.z / metres, size.x / metres};
    // Round a sphere and from pole to pole.
    if (v->shape == Visual::Shape::Sphere && textured && v->textureMetres > 0)
      uvScale = Vec2(size.x, size.y * 0.5f) * (std::numbers::pi_v<float> / metres);
    const Instance proto{glm::scale(base, size), toVec4(color), Vec4(uvScale, offset)};
    switch (v->shape) {
      case Visual::Shape::Box:
        add(kBox, tex, proto, v->castsShadow);
        break;
      case Visual::Shape::Sphere:
        add(kSphere, tex, proto, v->castsShadow);
        break;
      case Visual::Shape::Cylinder:
        add(kCylinder, tex, proto, v->castsShadow);
        break;
      case Visual::Shape::Plane:
      case Visual::Shape::RoadStrip:
        // Flat shapes lie on the ground: as casters they would only fill the whole shadow map
        // (a costly pass on software GL) to shade nothing. Thin walls are boxes.
        add(kQuad, tex, proto, false);
        break;
      case Visual::Shape::Model:
        break;
      case Visual::Shape::Capsule: {
        // A cylinder between two half-sunk spheres; the caps stay round however tall it is.
        const float diameter = std::min(size.x, size.z);
        const float body = std::max(size.y - diameter, 0.0f);
        Instance part = proto;
        part.model = glm::scale(base, safeScale({size.x, body, size.z}));
        add(kCylinder, tex, part, v->castsShadow);
        for (const float end : {-0.5f, 0.5f}) {
          part.model =
              glm::scale(glm::translate(base, {0, end * body, 0}), Vec3(size.x, diameter, size.z));
          add(kSphere, tex, part, v->castsShadow);
        }
        break;
      }
    }
  }
}

Mat4 SceneRenderer::lightViewProjection(Vec3 eye, Vec3 forward) const {
  const Vec3 toLight = -glm::normalize(settings.sunDirection);
  const float radius = settings.shadowDistance * 0.6f;
  const Vec3 centre = eye + forward * (settings.shadowDistance * 0.5f);
  const Vec3 up = std::abs(toLight.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAtLH(centre + toLight * 200.0f, centre, up);
  Mat4 proj = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, 400.0f);
  // Move the map in whole texels only, so shadow edges do not crawl as the camera moves.
  const float half = static_cast<float>(shadowSize_) * 0.5f;
  const Vec4 origin = proj * view * Vec4(0, 0, 0, 1) * half;
  proj[3][0] += (std::round(origin.x) - origin.x) / half;
  proj[3][1] += (std::round(origin.y) - origin.y) / half;
  return proj * view;
}

void SceneRenderer::ensureShadowMap() {
  if (shadowSize_ == settings.shadowMapSize) return;
  if (shadowFbo_ != 0) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_ != 0) glDeleteTextures(1, &shadowTexture_);
  shadowFbo_ = shadowTexture_ = 0;
  shadowSize_ = settings.shadowMapSize;
  if (shadowSize_ <= 0) return;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::bindInstances(int mesh, size_t firstInstance) {
  glBindVertexArray(meshOf(mesh).vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const size_t base = firstInstance * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(
        3 + column, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(base + offsetof(Instance, model) + column * sizeof(Vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(Instance, color)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(Instance, uv)));
}

void SceneRenderer::drawBatches(const std::vector<Batch>& batches, const LitPass* pass,
                                size_t firstInstance, FrameStats& stats) {
  GLuint current = 0;
  for (const Batch& b : batches) {
    if (b.instances.empty()) continue;
    bindInstances(b.mesh, firstInstance);
    if (pass != nullptr) {
      // A plain white texture would only multiply by one: such shapes skip the lookup.
      const bool textured = b.texture != whiteTexture_;
      const GLuint program = textured ? pass->textured : pass->plain;
      if (program != current) glUseProgram(current = program);
      if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
      }
    }
    glDrawElementsInstanced(GL_TRIANGLES, meshOf(b.mesh).indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    firstInstance += b.instances.size();
    ++stats.drawCalls;
  }
}

void SceneRenderer::upload(std::initializer_list<const std::vector<Batch>*> lists) {
  upload_.clear();
  for (const auto* list : lists)
    for (const Batch& b : *list)
      upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
               upload_.data(), GL_STREAM_DRAW);
}

GLuint SceneRenderer::buildLit(int flags) {
  std::string defines = "#version 330 core\n";
  for (const auto& [flag, name] : {std::pair{kShadows, "SHADOWS"}, std::pair{kTextured, "TEXTURED"},
                                   std::pair{kDiscMask, "DISC_MASK"}})
    if ((flags & flag) != 0) defines += std::string("#define ") + name + "\n";
  return gl::buildProgram("lit", (defines + kLitVertex).c_str(), (defines + kLitFragment).c_str());
}

SceneRenderer::LitPass SceneRenderer::prepareLit(int flags, const Mat4& viewProj, float fogDensity,
                                                 Vec3 eye,
                                                 const std::function<void(GLuint)>& more) {
  const LitPass pass{litPrograms_[static_cast<size_t>(flags)],
                     litPrograms_[static_cast<size_t>(flags | kTextured)]};
  const float light = look_.light;
  for (const GLuint program : {pass.plain, pass.textured}) {
    glUseProgram(program);
    glUniformMatrix4fv(at(program, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(at(program, "uToSun"), 1, glm::value_ptr(-glm::normalize(settings.sunDirection)));
    glUniform3fv(at(program, "uSunColor"), 1, glm::value_ptr(toVec3(settings.sunColor) * light));
    glUniform3fv(at(program, "uSkyAmbient"), 1,
                 glm::value_ptr(toVec3(settings.skyAmbient) * light));
    glUniform3fv(at(program, "uGroundAmbient"), 1,
                 glm::value_ptr(toVec3(settings.groundAmbient) * light));
    glUniform3fv(at(program, "uFogColor"), 1, glm::value_ptr(toVec3(look_.fogColor)));
    glUniform1f(at(program, "uFogDensity"), fogDensity);
    glUniform3fv(at(program, "uEye"), 1, glm::value_ptr(eye));
    glUniform1i(at(program, "uTexture"), 0);
    glUniform1i(at(program, "uShadow"), 1);
    more(program);
  }
  return pass;
}

void SceneRenderer::cull(const std::vector<Batch>& from, const Mat4& viewProj,
                         std::vector<Batch>& into, const Detail* detail) {
  const Frustum frustum(viewProj);
  into.clear();
  for (const Batch& b : from) {
    Batch* kept = nullptr;
    for (const Instance& i : b.instances) {
      const Vec3 centre(i.model[3]);
      const float radius = unitShapeRadius(i.model);
      if (!frustum.mayShow(centre, radius)) continue;
      if (detail != nullptr && !detail->shows(centre, radius)) continue;
      if (kept == nullptr) kept = &into.emplace_back(Batch{b.mesh, b.texture, {}});
      kept->instances.push_back(i);
    }
  }
}

bool SceneRenderer::Detail::shows(Vec3 centre, float radius) const {
  if (radius > largest) return true;
  const float distance = glm::distance(centre, eye);
  if (distance <= radius) return true;
  // Its size on the screen times the share of its own colour the fog leaves.
  const float f = fogDensity * (distance - radius);
  return 2 * radius / distance * pixelsPerMetre * std::exp(-f * f) >= smallest;
}

void SceneRenderer::sortForEarlyDepth(std::vector<Batch>& batches, Vec3 eye) {
  // Near shapes first, flat ground and roads last: hidden pixels then fail the depth test before
  // they are shaded, which is most of the cost of a frame on software GL.
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
    return (a.mesh == kQuad) < (b.mesh == kQuad);
  });
  for (Batch& b : batches)
    std::sort(b.instances.begin(), b.instances.end(), [&](const Instance& x, const Instance& y) {
      return glm::distance(Vec3(x.model[3]), eye) < glm::distance(Vec3(y.model[3]), eye);
    });
}

void SceneRenderer::drawShadowMap(const Mat4& lightViewProj, FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(at(depthProgram_, "uLightViewProj"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProj));
  // Both faces go into the map, so thin and open shapes still cast; the offset keeps lit faces
  // from shadowing themselves.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  size_t first = 0;
  for (const Batch& b : inView_)
    first += b.instances.size();
  drawBatches(castersInLight_, nullptr, first, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::takeWeather(Engine& engine) {
  look_ = {settings.fogDensity, settings.sky, 1, 0};
  for (const Atmosphere* a : engine.findObjectsOfType<Atmosphere>()) {
    if (!a->activeAndEnabled()) continue;
    look_.fogDensity = std::max(look_.fogDensity, a->fogDensity);
    look_.light = std::min(look_.light, std::clamp(a->light, 0.0f, 1.0f));
    look_.rain = std::max(look_.rain, std::clamp(a->rain, 0.0f, 1.0f));
  }
  // Under cloud the horizon greys as it darkens, and the fog with it.
  const Color h = settings.sky;
  const float grey = 0.3f * h.r + 0.5f * h.g + 0.2f * h.b;
  const float clear = glm::smoothstep(0.5f, 1.0f, look_.light);
  const auto part = [&](float c) { return (grey + (c - grey) * clear) * look_.light; };
  look_.fogColor = {part(h.r), part(h.g), part(h.b), 1};
}

void SceneRenderer::drawSky(const Mat4& viewProj, Vec3 eye) {
  // Behind everything: only the pixels the world left empty pass the depth test.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  const Mat4 inverse = glm::inverse(viewProj);
  glUniformMatrix4fv(at(skyProgram_, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform1f(at(skyProgram_, "uBottom"), skyBottom(inverse, eye));
  glUniform3fv(at(skyProgram_, "uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(at(skyProgram_, "uHorizon"), 1, glm::value_ptr(toVec3(settings.sky)));
  glUniform3fv(at(skyProgram_, "uZenith"), 1, glm::value_ptr(toVec3(settings.zenith)));
  glUniform3fv(at(skyProgram_, "uToSun"), 1,
               glm::value_ptr(-glm::normalize(settings.sunDirection)));
  glUniform3fv(at(skyProgram_, "uSunColor"), 1, glm::value_ptr(toVec3(settings.sunColor)));
  glUniform1f(at(skyProgram_, "uSunCos"), std::cos(glm::radians(settings.sunSize)));
  glUniform1f(at(skyProgram_, "uLight"), look_.light);
  glUniform1f(at(skyProgram_, "uClear"), glm::smoothstep(0.5f, 1.0f, look_.light));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void SceneRenderer::drawRain(double seconds, int height) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(rainProgram_);
  glUniform1f(at(rainProgram_, "uBottom"), -1.0f);
  // Wrapped so a long run keeps the streaks' float precision.
  glUniform1f(at(rainProgram_, "uTime"), static_cast<float>(std::fmod(seconds, 1000.0)));
  glUniform1f(at(rainProgram_, "uHeight"), static_cast<float>(std::max(height, 1)));
  glUniform1f(at(rainProgram_, "uRain"), look_.rain);
  glUniform3fv(at(rainProgram_, "uRainColor"), 1, glm::value_ptr(toVec3(settings.rainColor)));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

SceneRenderer::FrameStats SceneRenderer::render(Engine& engine, int width, int height) {
  FrameStats stats;
  takeWeather(engine);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glClearColor(look_.fogColor.r, look_.fogColor.g, look_.fogColor.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const Camera* camera = Camera::active();
  worldDrawn_ = camera != nullptr;
  if (camera == nullptr) {
    batches_.clear();  // nor does a map show last frame's world
    nearby_.clear();
    mapPlan_.ready = false;
    return stats;
  }
  stats.camera = true;

  collect(engine);
  stats.visuals = visuals_;
  ensureShadowMap();
  const Vec3 eye = camera->transform().position();
  const bool shadows = shadowSize_ > 0;
  const Mat4 lightViewProj = shadows ? lightViewProjection(eye, camera->forward()) : Mat4(1);
  const Mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  // The map keeps batches_ whole (it looks down around the bus); each pass sends only its share.
  const Detail detail{eye, camera->projectionMatrix()[1][1] * 0.5f * static_cast<float>(height),
                      look_.fogDensity, settings.detailRadius, settings.detailPixels};
  cull(batches_, viewProj, inView_, &detail);
  sortForEarlyDepth(inView_, eye);
  castersInLight_.clear();
  if (shadows) cull(casters_, lightViewProj, castersInLight_);
  for (const Batch& b : inView_)
    stats.shapesDrawn += static_cast<int>(b.instances.size());
  // One upload a frame: the main view's, the shadow map's and the minimap's shares together.
  planMap(engine);
  upload({&inView_, &castersInLight_, &nearby_});
  ++stats.uploads;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  if (shadows) drawShadowMap(lightViewProj, stats);

  glViewport(0, 0, width, height);
  // Meshes wind outward by the right-hand rule, which a left-handed view turns clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  const LitPass pass =
      prepareLit(shadows ? kShadows : 0, viewProj, look_.fogDensity, eye, [&](GLuint program) {
        if (!shadows) return;
        glUniformMatrix4fv(at(program, "uLightViewProj"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProj));
        const float texel = 1.0f / static_cast<float>(shadowSize_);
        glUniform1f(at(program, "uNormalOffset"), 2.0f * settings.shadowDistance * 1.2f * texel);
        const float soft = std::max(settings.shadowSoftness, 0.0f) * texel;
        glUniform2f(at(program, "uShadowSoft"), soft, soft);
      });
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  drawBatches(inView_, &pass, 0, stats);
  glActiveTexture(GL_TEXTURE0);
  drawSky(viewProj, eye);
  glBindVertexArray(0);
  return stats;
}

void SceneRenderer::drawWeather(Engine& engine, int height) {
  if (!worldDrawn_ || look_.rain <= 0) return;
  drawRain(engine.clock().realTime(), height);
  glBindVertexArray(0);
}

std::vector<MeshVertex> SceneRenderer::worldTriangles() const {
  const std::array<MeshData, kMeshKinds> units{makeBox(), makeSphere(), makeCylinder(), makeQuad()};
  std::vector<MeshVertex> out;
  for (const Batch& b : batches_)
    for (const Instance& i : b.instances) {
      const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(i.model)));
      const MeshData& mesh = b.mesh < kMeshKinds ? units[static_cast<size_t>(b.mesh)]
                                                 : models_.data(b.mesh - kMeshKinds);
      for (uint32_t index : mesh.indices) {
        const MeshVertex& v = mesh.vertices[index];
        out.push_back(
            {Vec3(i.model * Vec4(v.position, 1)), glm::normalize(normals * v.normal), v.uv});
      }
    }
  return out;
}

void SceneRenderer::gatherNearby(Vec2 center, float radius, float metresPerPixel) {
  // The square around the view's disc holds all it shows; shapes narrower than
  // mapSmallestShape pixels (posts, people, trees) would cost their vertices and show little.
  nearby_.clear();
  const float reach = radius * std::numbers::sqrt2_v<float>;
  for (const Batch& b : batches_) {
    Batch* into = nullptr;
    for (const Instance& i : b.instances) {
      const float size = groundReachOf(i.model);
      if (2 * size < metresPerPixel * settings.mapSmallestShape ||
          glm::distance(Vec2(i.model[3].x, i.model[3].z), center) > reach + size)
        continue;
      if (into == nullptr) into = &nearby_.emplace_back(Batch{b.mesh, b.texture, {}});
      into->instances.push_back(i);
    }
  }
}

void SceneRenderer::planMap(Engine& engine) {
  nearby_.clear();
  mapPlan_.ready = false;
  for (const Minimap* map : engine.findObjectsOfType<Minimap>()) {
    if (!map->activeAndEnabled()) continue;
    const SceneObject* view = map->following();
    const Vec3 at = (view != nullptr ? view->transform() : map->transform()).position();
    mapPlan_.center = {at.x, at.z};
    mapPlan_.radius = map->viewRadius > 0 ? map->viewRadius : 1;
    gatherNearby(mapPlan_.center, mapPlan_.radius, mapPlan_.metresPerPixel);
    mapPlan_.ready = true;
    mapPlan_.first = 0;
    for (const auto* list : {&inView_, &castersInLight_})
      for (const Batch& b : *list)
        mapPlan_.first += b.instances.size();
    return;
  }
}

SceneRenderer::FrameStats SceneRenderer::renderTopDown(const TopDownView& view) {
  FrameStats stats;
  if (view.discRadius < 1 || view.radius <= 0) return stats;
  const float metresPerPixel = view.radius / view.discRadius;
  size_t first = 0;
  if (mapPlan_.ready && view.center == mapPlan_.center && view.radius == mapPlan_.radius &&
      metresPerPixel == mapPlan_.metresPerPixel) {
    first = mapPlan_.first;  // sent with the main view
  } else {
    // Another view, or the disc's scale changed since the plan: gather and send it now.
    gatherNearby(view.center, view.radius, metresPerPixel);
    upload({&nearby_});
    ++stats.uploads;
  }
  mapPlan_.metresPerPixel = metresPerPixel;
  for (const Batch& b : nearby_)
    stats.visuals += static_cast<int>(b.instances.size());
  if (nearby_.empty()) return stats;
  stats.camera = true;

  const auto x = static_cast<GLint>(std::floor(view.discCenter.x - view.discRadius));
  const auto y = static_cast<GLint>(std::floor(view.discCenter.y - view.discRadius));
  const auto side = static_cast<GLsizei>(std::ceil(view.discRadius * 2)) + 1;
  glViewport(x, y, side, side);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, side, side);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);

  // The viewport's square spans more than the disc by its whole pixels.
  const float left = (static_cast<float>(x) - view.discCenter.x) * metresPerPixel;
  const float bottom = (static_cast<float>(y) - view.discCenter.y) * metresPerPixel;
  const float span = static_cast<float>(side) * metresPerPixel;
  const float yaw = glm::radians(view.heading);
  const Vec3 up(std::sin(yaw), 0, std::cos(yaw));
  const Vec3 eye(view.center.x, kMapEyeHeight, view.center.y);
  const Mat4 viewProj = glm::orthoLH_NO(left, left + span, bottom, bottom + span, 0.0f, kMapDepth) *
                        glm::lookAtLH(eye, eye - kUp, up);
  const LitPass pass = prepareLit(kDiscMask, viewProj, 0.0f, eye, [&](GLuint program) {
    glUniform3f(at(program, "uDisc"), view.discCenter.x, view.discCenter.y, view.discRadius);
  });
  drawBatches(nearby_, &pass, first, stats);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  return stats;
}

}  // namespace engine
