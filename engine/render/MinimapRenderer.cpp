#include "engine/render/MinimapRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/map/Minimap.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Under the scene where it draws nothing (past the level's ground).
constexpr Color kBackground{0.16f, 0.22f, 0.17f, 1};
constexpr Color kOutline{0.05f, 0.07f, 0.1f, 0.85f};
constexpr int kDiscSides = 64;
constexpr int kDotSides = 16;
// Outlines around dots and arrows, in minimap pixels.
constexpr float kOutlineWidth = 1.5f;

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

std::vector<Vec2> circle(Vec2 centre, float radius, int sides) {
  std::vector<Vec2> points;
  points.reserve(static_cast<size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    const float a =
        2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

// An arrow `size` long pointing `turn` degrees clockwise from up, notched at its tail.
std::vector<Vec2> arrow(Vec2 centre, float size, float turn) {
  const float a = glm::radians(turn);
  const Vec2 up(std::sin(a), std::cos(a)), right(std::cos(a), -std::sin(a));
  const auto at = [&](float x, float y) { return centre + size * (x * right + y * up); };
  // Convex from the notch out, so a fan from the notch covers it.
  return {at(0, -0.2f), at(0.4f, -0.5f), at(0, 0.5f), at(-0.4f, -0.5f)};
}

// The part [t0, t1] of the segment a..b inside the circle of `radius` about the origin; false
// when none is.
bool clipToCircle(Vec2 a, Vec2 b, float radius, float& t0, float& t1) {
  const Vec2 d = b - a;
  const float qa = glm::dot(d, d), qb = 2 * glm::dot(a, d), qc = glm::dot(a, a) - radius * radius;
  if (qa <= 0) return qc <= 0 && (t0 = 0, t1 = 0, true);
  const float disc = qb * qb - 4 * qa * qc;
  if (disc <= 0) return false;
  const float root = std::sqrt(disc);
  t0 = std::max(0.0f, (-qb - root) / (2 * qa));
  t1 = std::min(1.0f, (-qb + root) / (2 * qa));
  return t0 < t1;
}

}  // namespace

void MinimapRenderer::fan(const std::vector<Vec2>& outline, Color color) {
  for (size_t i = 1; i + 1 < outline.size(); ++i)
    overlay_->triangle({outline[0], outline[i], outline[i + 1]}, {}, 0, color);
}

void MinimapRenderer::drawRoute(const MinimapModel::Route& route, float scale, float alpha) {
  const float half = std::max(route.width * scale * 0.5f, 0.5f);
  // Kept inside by its half width, so the line's edge stays in the disc too.
  const float inside = std::max(radius_ - half, 0.0f);
  const Color color = faded(route.color, alpha);
  for (size_t i = 0; i + 1 < route.map.size(); ++i) {
    const Vec2 a = route.map[i] * radius_, b = route.map[i + 1] * radius_;
    float t0 = 0, t1 = 0;
    if (!clipToCircle(a, b, inside, t0, t1)) continue;
    const Vec2 from = centre_ + a + (b - a) * t0, to = centre_ + a + (b - a) * t1;
    const Vec2 along = to - from;
    const float length = glm::length(along);
    if (length <= 0) continue;
    const Vec2 side = Vec2(-along.y, along.x) / length * half;
    overlay_->triangle({from - side, to - side, to + side}, {}, 0, color);
    overlay_->triangle({from - side, to + side, from + side}, {}, 0, color);
    // Round joints close the gaps where the line bends.
    if (t1 >= 1 && i + 2 < route.map.size()) fan(circle(to, half, kDotSides / 2), color);
  }
}

void MinimapRenderer::drawItem(const MinimapModel::Item& item, float scale, float alpha,
                               const PictureTexture& picture) {
  const float size = item.size * scale;
  // Whole items fit the disc: pinned ones sit against the edge from inside.
  const float reach = std::max(radius_ - size * 0.5f, 0.0f);
  Vec2 at = item.map * radius_;
  if (const float d = glm::length(at); d > reach) at *= reach / d;
  at += centre_;
  const Color color = faded(item.color, alpha);
  if (const GLuint tex = item.sprite.empty() ? 0 : picture(item.sprite); tex != 0) {
    overlay_->image({at.x - size / 2, at.y - size / 2, size, size}, tex, {0, 0}, {1, 1}, color);
    return;
  }
  const float rim = kOutlineWidth * scale;
  const Color outline = faded(kOutline, alpha);
  if (item.followed) {
    fan(arrow(at, size + 2 * rim, item.turn), outline);
    fan(arrow(at, size, item.turn), color);
  } else {
    fan(circle(at, size / 2, kDotSides), outline);
    fan(circle(at, std::max(size / 2 - rim, 0.5f), kDotSides), color);
  }
}

void MinimapRenderer::drawScene(const MinimapModel& model) {
  const MapPicture::View view{model.center, model.heading, model.viewRadius, radius_};
  const Vec2 corner(std::floor(centre_.x - radius_), std::floor(centre_.y - radius_));
  if (picture_.stale(view, scene_->settings.mapRefreshFrames)) {
    // The ground under the shapes is in the picture, so the screen blends one layer, not two.
    picture_.begin(view, kBackground);
    scene_->renderTopDown(
        {model.center, model.heading, model.viewRadius, centre_ - corner, radius_});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Only the disc of the square picture: its corners would blend nothing but cost as much.
  const auto side = static_cast<float>(picture_.side());
  const auto uv = [&](Vec2 p) { return (p - corner) / side; };
  const std::vector<Vec2> disc = circle(centre_, radius_, kDiscSides);
  for (size_t i = 1; i + 1 < disc.size(); ++i)
    overlay_->triangle({disc[0], disc[i], disc[i + 1]}, {uv(disc[0]), uv(disc[i]), uv(disc[i + 1])},
                       picture_.texture(), Color{1, 1, 1, 1});
}

void MinimapRenderer::draw(const Minimap& minimap, const Rect& widget, float scale, float alpha,
                           const PictureTexture& picture) {
  centre_ = widget.center();
  radius_ = std::min(widget.width(), widget.height()) / 2;
  if (radius_ < 1 || alpha <= 0) return;
  const MinimapModel model = minimap.model();
  drawScene(model);
  for (const MinimapModel::Route& route : model.routes)
    drawRoute(route, scale, alpha);
  // Highlighted items over the others, the followed one over all.
  std::vector<const MinimapModel::Item*> items;
  for (const MinimapModel::Item& item : model.items)
    items.push_back(&item);
  std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) {
    return std::pair(a->followed, a->highlighted) < std::pair(b->followed, b->highlighted);
  });
  for (const MinimapModel::Item* item : items)
    drawItem(*item, scale, alpha, picture);
}

}  // namespace engine
