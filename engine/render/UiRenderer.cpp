#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/map/Minimap.h"
#include "engine/render/FillShape.h"
#include "engine/render/Gl.h"
#include "engine/render/MinimapRenderer.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Textures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

// The focus frame: pixels wide outside the button, and its colour (a warm yellow that reads on
// every button sprite).
constexpr float kFocusFrameWidth = 4.0f;
constexpr Color kFocusFrameColor{1.0f, 0.85f, 0.2f, 1.0f};

// A readable texture's pixels, bottom row first so that v = 0 is the bottom as on screen.
Bitmap pixelsOf(const Texture& t) {
  Bitmap bitmap(t.width(), t.height());
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const Color c = t.pixel(x, y).value_or(Color{});
      uint8_t* p = bitmap.pixel(x, y);
      p[0] = static_cast<uint8_t>(clamp01(c.r) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(clamp01(c.g) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(clamp01(c.b) * 255 + 0.5f);
      p[3] = static_cast<uint8_t>(clamp01(c.a) * 255 + 0.5f);
    }
  return bitmap;
}

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

Color tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Light letters get a shadow: dark ones are already read against the light pictures they sit on.
constexpr float kShadowFromLightness = 0.55f;
constexpr float kShadowAlpha = 0.75f;
// The least height, in pixels, that scaling brings letters down to.
constexpr float kSmallestLetters = 12;
// Shadow offset as a share of the letters' height, at least a pixel.
constexpr float kShadowOffset = 0.07f;
constexpr float kLineSpacing = 1.2f;  // baseline to baseline, in letter heights

void clampPixels(GLuint id) {
  // Interface pictures end at their edges; repeating would bleed the far side in.
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// How much larger the element shows on the screen than its own units (scaled canvases).
float scaleOf(const RectTransform& rect) {
  const float own = rect.rect().height();
  return own > 0 ? rect.screenRect().height() / own : 1.0f;
}

}  // namespace

UiRenderer::~UiRenderer() {
  for (auto& [key, cached] : textures_)
    glDeleteTextures(1, &cached.id);
  for (auto& [name, id] : pictures_)
    glDeleteTextures(1, &id);
}

std::pair<const SpritePicture*, GLuint> UiRenderer::picture(Engine& engine,
                                                            const std::string& name) {
  const auto& folder = engine.service<Resources>().spriteFolder();
  if (folder.empty()) return {nullptr, 0};
  if (!folder_ || folder_->folder() != folder) {
    for (auto& [n, id] : pictures_)
      glDeleteTextures(1, &id);
    pictures_.clear();
    folder_.emplace(folder, engine.log());
  }
  const SpritePicture* found = folder_->find(name);
  if (found == nullptr) return {nullptr, 0};
  auto [it, fresh] = pictures_.try_emplace(name, 0);
  if (fresh) {
    it->second = gl::uploadTexture(found->pixels, mipmaps);
    clampPixels(it->second);
    folder_->dropPixels(name);
  }
  return {found, it->second};
}

GLuint UiRenderer::texture(const std::shared_ptr<Texture>& t) {
  if (!t) return 0;
  // Expired entries are gone (see draw), so an entry at this address is this very texture.
  if (const auto it = textures_.find(t.get()); it != textures_.end()) return it->second.id;
  GLuint id = 0;
  if (t->readable() && t->width() > 0 && t->height() > 0) {
    id = gl::uploadTexture(pixelsOf(*t), mipmaps);
  } else if (auto builtin = builtinTexture(t->name())) {
    id = gl::uploadTexture(*builtin, mipmaps);
  }
  if (id != 0) clampPixels(id);
  textures_[t.get()] = {t, id};
  return id;
}

void UiRenderer::drawFilled(const Image& image, const Rect& r, GLuint tex, Color color) {
  const Vec2 size = r.size();
  if (size.x <= 0 || size.y <= 0) return;
  const auto uv = [&](Vec2 p) { return (p - r.min) / size; };
  for (const FillTriangle& t : fillTriangles(r, image.fillMethod, image.fillOrigin,
                                             image.fillClockwise, image.fillAmount()))
    overlay_->triangle(t, {uv(t[0]), uv(t[1]), uv(t[2])}, tex, color);
}

void UiRenderer::drawSliced(const SpritePicture& p, const Rect& r, float scale, GLuint tex,
                            Color color) {
  const auto w = static_cast<float>(p.pixels.width), h = static_cast<float>(p.pixels.height);
  const float toScreen = scale / p.density;
  // Borders wider than the element share its width (and height) in their own proportion.
  const float across = std::min(1.0f, r.width() / std::max((p.left + p.right) * toScreen, 1e-3f));
  const float down = std::min(1.0f, r.height() / std::max((p.bottom + p.top) * toScreen, 1e-3f));
  const float xs[4] = {r.min.x, r.min.x + p.left * toScreen * across,
                       r.max.x - p.right * toScreen * across, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + p.bottom * toScreen * down,
                       r.max.y - p.top * toScreen * down, r.max.y};
  const float us[4] = {0, p.left / w, 1 - p.right / w, 1};
  const float vs[4] = {0, p.bottom / h, 1 - p.top / h, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      overlay_->image({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, tex,
                      {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
    }
}

void UiRenderer::drawImage(const Image& image, const Rect& r, float scale, float alpha) {
  GLuint tex = texture(image.mainTexture());
  const SpritePicture* pic = nullptr;
  if (image.sprite && !image.mainTexture())
    std::tie(pic, tex) = picture(*engine_, image.sprite->name);
  Color color = faded(image.color, alpha);
  if (const auto* button = image.object().getComponent<Button>()) {
    const Button::Looks& looks = button->looks;
    const bool over = button == hovered_ || button == focused_;
    color = tinted(color, !button->isInteractable() ? looks.disabled
                          : over && held_           ? looks.pressed
                          : over                    ? looks.hovered
                                                    : looks.normal);
  }
  if (image.type == Image::Type::Filled) return drawFilled(image, r, tex, color);
  if (image.type == Image::Type::Sliced && pic != nullptr && pic->sliced())
    return drawSliced(*pic, r, scale, tex, color);
  overlay_->image({r.min.x, r.min.y, r.width(), r.height()}, tex, {0, 0}, {1, 1}, color);
}

void UiRenderer::drawText(const Text& text, const Rect& r, float scale, float alpha) {
  // A canvas scaled down for a small window keeps its letters legible.
  const auto size = static_cast<float>(text.fontSize);
  const float height = std::max(size * scale, std::min(size, kSmallestLetters));
  const FontAtlas& font = overlay_->font();
  const Color c = faded(text.color, alpha);
  const bool shadow = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b >= kShadowFromLightness;
  // Line breaks stack the lines, the block centred on the middle line.
  std::vector<std::string_view> lines;
  for (std::string_view rest = text.text;;) {
    const size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const float pitch = height * kLineSpacing;
  const float top = r.center().y + pitch * static_cast<float>(lines.size() - 1) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line(lines[i]);
    const float width = font.measure(line, height);
    // Centred: half the width left of the middle, the letters' body around the line's middle.
    const Vec2 origin{r.center().x - width / 2,
                      top - pitch * static_cast<float>(i) - font.ascent(height) * 0.4f};
    if (shadow) {
      const float off = std::max(1.0f, height * kShadowOffset);
      overlay_->text(line, origin + Vec2{off * 0.6f, -off}, height, {0, 0, 0, c.a * kShadowAlpha});
    }
    overlay_->text(line, origin, height, c);
  }
}

void UiRenderer::draw(Engine& engine) {
  // Pictures of textures the game has let go of (a scene unloaded) are freed too.
  std::erase_if(textures_, [](auto& entry) {
    if (!entry.second.source.expired()) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
  // Roots in creation order, each walked parent first and children in order: the order the
  // pointer's hit test ranks graphics by, so what shows on top is what gets pressed.
  std::vector<SceneObject*> roots;
  for (const Graphic* g : engine.findObjectsOfType<Graphic>())
    roots.push_back(&g->object().root());
  std::sort(roots.begin(), roots.end(), [](const SceneObject* a, const SceneObject* b) {
    return a->creationIndex() < b->creationIndex();
  });
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  engine_ = &engine;
  const Pointer& pointer = engine.service<Pointer>();
  hovered_ = buttonAt(engine, pointer.position);
  held_ = pointer.primaryHeld;
  focused_ = engine.service<UiFocus>().focused();
  // Graphics, and minimaps just before their element's own graphics, each with the draw layer of
  // its top element.
  std::vector<std::pair<int, const Component*>> layered;
  for (const SceneObject* root : roots)
    root->visit(false, [&](const SceneObject& o) {
      if (o.getComponent<RectTransform>() == nullptr) return true;
      const int layer = RectTransform::drawLayerOf(o);
      if (const auto* map = o.getComponent<Minimap>();
          minimaps_ != nullptr && map != nullptr && map->activeAndEnabled())
        layered.emplace_back(layer, map);
      for (const Graphic* g : o.getComponents<Graphic>())
        if (g->activeAndEnabled()) layered.emplace_back(layer, g);
      return true;
    });
  // Lower layers first; within one, the walk's order.
  std::stable_sort(layered.begin(), layered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : layered) {
    const Component* item = entry.second;
    const float alpha = OpacityGroup::effectiveAlpha(item->object());
    const auto& rect = *item->object().getComponent<RectTransform>();
    const Rect r = rect.screenRect();
    const float scale = scaleOf(rect);
    if (const auto* map = dynamic_cast<const Minimap*>(item)) {
      minimaps_->draw(*map, r, scale, alpha,
                      [&](const std::string& name) { return picture(engine, name).second; });
      continue;
    }
    const auto& g = static_cast<const Graphic&>(*item);
    if (alpha <= 0 || g.color.a <= 0) continue;
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
      drawImage(*image, r, scale, alpha);
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
      drawText(*text, r, scale, alpha);
    }
  }
  if (focused_ != nullptr) drawFocusFrame(*focused_);
}

void UiRenderer::drawFocusFrame(const Button& button) {
  const auto* rect = button.object().getComponent<RectTransform>();
  if (rect == nullptr) return;
  const Rect r = rect->screenRect();
  const float t = kFocusFrameWidth, w = r.width(), h = r.height();
  const Color c = kFocusFrameColor;
  overlay_->rect({r.min.x - t, r.min.y - t, w + 2 * t, t}, c);
  overlay_->rect({r.min.x - t, r.max.y, w + 2 * t, t}, c);
  overlay_->rect({r.min.x - t, r.min.y, t, h}, c);
  overlay_->rect({r.max.x, r.min.y, t, h}, c);
}

}  // namespace engine
