/*
 * Each frame this refreshes a cached mesh per line, packs the meshes of all drawable lines into
 * one vertex buffer, and draws only the pieces that are near enough and in view. A line's mesh
 * passes from appendRibbon through cut, which splits it into pieces with bounding spheres, to
 * upload, which notes where it starts in the buffer. Batches then gather vertex ranges of that
 * buffer by texture, tint and offset. The cached offsets hold only for the line order last
 * uploaded, so upload must run before batching whenever a mesh or the list of lines changes.
 */
#include "engine/render/RibbonRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/LineRenderer.h"
#include "engine/render/Gl.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// The texture offset is added here rather than in the mesh, so a scrolling material needs no new
// upload.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec2 uOffset;
uniform vec3 uEye;
uniform float uFogDensity;
out vec2 vUv;
out float vFog;
void main() {
  vUv = aUv + uOffset;
  float f = uFogDensity * length(aPosition - uEye);
  vFog = 1.0 - exp(-f * f);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Opacity comes from the brightest channel, not the texture's alpha: a black texel keeps 0.45 of
// the tint's alpha, a white one all of it.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 texel = texture(uTexture, vUv).rgb;
  float light = max(texel.r, max(texel.g, texel.b));
  vec3 color = mix(uTint.rgb * texel, uFogColor, vFog);
  fragColor = vec4(color, uTint.a * mix(0.45, 1.0, light));
}
)";

// Quads per piece: small enough to leave what is out of view, large enough to stay few.
constexpr size_t kQuadsPerPiece = 16;
// Must match the six vertices appendRibbon writes per quad, or pieces would be cut through the
// middle of a triangle.
constexpr size_t kVerticesPerQuad = 6;
// Fog of exp(-f * f) below 1 % hides a piece entirely: f * f > 4.6.
constexpr float kHiddenByFog = 2.15f;
constexpr int kForgetAfter = 300;  // frames

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Whether a sphere lies at least partly inside the view of `viewProj` (clip-space planes).
bool inView(const Mat4& viewProj, Vec3 centre, float radius) {
  // glm stores columns, so after transposing, m[i] is row i of the matrix.
  const Mat4 m = glm::transpose(viewProj);
  for (int i = 0; i < 3; ++i)
    for (float sign : {1.0f, -1.0f}) {
      // The last row plus or minus row i gives the two opposite planes of one axis, positive on
      // the inside, for clip depth from -w to w.
      const Vec4 plane = m[3] + sign * m[i];
      const float length = glm::length(Vec3(plane));
      // The plane is not normalised, so the radius is scaled by its length instead. Only a sphere
      // wholly behind one plane is rejected; one just off a corner of the view may still pass,
      // which costs vertices but loses nothing.
      if (glm::dot(Vec3(plane), centre) + plane.w < -radius * length) return false;
    }
  return true;
}

}  // namespace

RibbonRenderer::RibbonRenderer() {
  // Built first: if it throws, the destructor does not run, and no buffer or vertex array exists
  // yet to leak.
  program_ = gl::buildProgram("ribbon", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  // The vertex array records the buffer and layout, so drawing binds only the array. Reallocating
  // the buffer's storage later keeps its name, and these pointers stay valid.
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
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void RibbonRenderer::cut(Cached& cached) {
  cached.pieces.clear();
  const size_t step = kQuadsPerPiece * kVerticesPerQuad;
  // 40 quads are 240 vertices, cut at 0, 96 and 192 into pieces of 96, 96 and 48.
  for (size_t first = 0; first < cached.vertices.size(); first += step) {
    const size_t count = std::min(step, cached.vertices.size() - first);
    Vec3 low = cached.vertices[first].position, high = low;
    for (size_t i = first; i < first + count; ++i) {
      low = glm::min(low, cached.vertices[i].position);
      high = glm::max(high, cached.vertices[i].position);
    }
    // The sphere goes round the bounding box: its middle, and half its diagonal as radius.
    cached.pieces.push_back({static_cast<GLint>(first), static_cast<GLsizei>(count),
                             (low + high) * 0.5f, glm::distance(low, high) * 0.5f});
  }
}

void RibbonRenderer::upload(const std::vector<const LineRenderer*>& lines) {
  uploaded_ = lines;
  vertices_.clear();
  for (const LineRenderer* line : uploaded_) {
    Cached& cached = cache_[line];
    // Where this line's vertices will start; render adds it to each piece's own start.
    cached.offset = vertices_.size();
    vertices_.insert(vertices_.end(), cached.vertices.begin(), cached.vertices.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(RibbonVertex));
  // Capacity counts vertices and only grows; a smaller set overwrites the front of the existing
  // storage, and stale vertices past it are never drawn.
  if (vertices_.size() > capacity_) {
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_DYNAMIC_DRAW);
    capacity_ = vertices_.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  }
}

RibbonRenderer::FrameStats RibbonRenderer::render(Engine& engine, int width, int height) {
  FrameStats stats;
  const Camera* camera = Camera::active();
  if (camera == nullptr) return stats;
  const Vec3 eye = camera->transform().position();
  const Mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
  // With a density of 0.01 a piece is dropped beyond 215 metres; without fog the far plane is the
  // limit.
  const float reach = fogDensity_ > 0 ? kHiddenByFog / fogDensity_ : camera->farPlane;

  // Bring every line's mesh up to date; the buffer is sent again only when one changed, came
  // or went.
  for (auto& [line, cached] : cache_)
    ++cached.unseen;
  std::vector<const LineRenderer*> lines;
  bool changed = false;
  for (const LineRenderer* line : engine.findObjectsOfType<LineRenderer>()) {
    if (!line->activeAndEnabled() || line->positionCount() < 2) continue;
    // Without a texture length the texture repeats once per line width, which keeps it square on
    // the ground.
    const RibbonShape shape{line->width, line->heightOffset, line->cornerRadius,
                            line->textureLength > 0 ? line->textureLength : line->width};
    Cached& cached = cache_[line];
    cached.unseen = 0;
    if (cached.revision != line->revision() || !(cached.shape == shape)) {
      cached.revision = line->revision();
      cached.shape = shape;
      cached.vertices.clear();
      appendRibbon(line->positions(), shape, cached.vertices);
      cut(cached);
      changed = true;
    }
    // Points that merge into fewer than two leave an empty mesh, and the line is skipped.
    if (!cached.vertices.empty()) lines.push_back(line);
  }
  // A line hidden for a while is forgotten; its address may come back as another line, whose
  // revision differs, so a stale entry is never drawn.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.unseen > kForgetAfter; });
  if (lines.empty()) return stats;
  // The lists are compared in order too, since the same lines in another order would sit at other
  // offsets.
  if (changed || lines != uploaded_) upload(lines);

  // Only neighbouring lines merge, so looks A, B, A make three batches. This keeps the drawing
  // order, which shows where blended ribbons overlap.
  batches_.clear();
  for (const LineRenderer* line : lines) {
    const Cached& cached = cache_[line];
    const std::optional<MaterialLook> look = materials_ != nullptr && !line->material.empty()
                                                 ? materials_->find(line->material)
                                                 : std::nullopt;
    const GLuint tex =
        textures_.get(engine, look && !look->texture.empty() ? look->texture : "white");
    const Color tint = look ? times(line->color, look->tint) : line->color;
    const Vec2 offset = look ? look->textureOffset : Vec2{0, 0};
    ++stats.lines;
    // Lines of one look share a draw call.
    if (batches_.empty() || batches_.back().texture != tex || batches_.back().tint != tint ||
        batches_.back().offset != offset)
      batches_.push_back({tex, tint, offset, {}, {}});
    Batch& batch = batches_.back();
    for (const Piece& p : cached.pieces) {
      // Measured to the sphere's nearest point, so a piece that reaches back into the visible
      // range stays.
      if (glm::distance(p.centre, eye) - p.radius > reach || !inView(viewProj, p.centre, p.radius))
        continue;
      // For a line at offset 240, pieces starting at 0 and 96 begin at 240 and 336. As 240 + 96 =
      // 336 they join into one range of 192; a culled piece between two others leaves a gap and
      // starts a new range.
      const auto first = static_cast<GLint>(cached.offset) + p.first;
      // Neighbouring pieces join into one range.
      if (!batch.firsts.empty() && batch.firsts.back() + batch.counts.back() == first)
        batch.counts.back() += p.count;
      else {
        batch.firsts.push_back(first);
        batch.counts.push_back(p.count);
      }
      stats.vertices += p.count;
    }
  }
  // Lines are counted before culling, so the stats can report lines with no vertices and no draw
  // calls.
  if (stats.vertices == 0) return stats;

  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Ribbons are hidden by nearer scene depth but write none, so overlapping ones blend instead of
  // cutting each other out. It is turned back on at the end because clearing depth obeys this mask
  // too.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  const auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
  glUniformMatrix4fv(at("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(at("uTexture"), 0);
  glUniform3f(at("uEye"), eye.x, eye.y, eye.z);
  glUniform3f(at("uFogColor"), fogColor_.r, fogColor_.g, fogColor_.b);
  glUniform1f(at("uFogDensity"), fogDensity_);
  // These two change per batch, so their locations are looked up once before the loop.
  const GLint tint = at("uTint");
  const GLint offset = at("uOffset");
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (const Batch& b : batches_) {
    // A batch stays empty when all its pieces were culled.
    if (b.firsts.empty()) continue;
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glUniform4f(tint, b.tint.r, b.tint.g, b.tint.b, b.tint.a);
    glUniform2f(offset, b.offset.x, b.offset.y);
    glMultiDrawArrays(GL_TRIANGLES, b.firsts.data(), b.counts.data(),
                      static_cast<GLsizei>(b.firsts.size()));
    ++stats.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return stats;
}

}  // namespace engine
