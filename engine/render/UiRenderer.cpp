#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FillShape.h"
#include "engine/render/Gl.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Textures.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace engine {
namespace {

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

}  // namespace

UiRenderer::~UiRenderer() {
  for (auto& [key, cached] : textures_)
    glDeleteTextures(1, &cached.id);
}

GLuint UiRenderer::texture(const std::shared_ptr<Texture>& t) {
  if (!t) return 0;
  // Expired entries are gone (see draw), so an entry at this address is this very texture.
  if (const auto it = textures_.find(t.get()); it != textures_.end()) return it->second.id;
  GLuint id = 0;
  if (t->readable() && t->width() > 0 && t->height() > 0) {
    id = gl::uploadTexture(pixelsOf(*t));
  } else if (auto builtin = builtinTexture(t->name())) {
    id = gl::uploadTexture(*builtin);
  }
  if (id != 0) {
    // Interface pictures end at their edges; repeating would bleed the far side in.
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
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

void UiRenderer::drawImage(const Image& image, const Rect& r, float alpha) {
  const GLuint tex = texture(image.mainTexture());
  const Color color = faded(image.color, alpha);
  if (image.type == Image::Type::Filled) return drawFilled(image, r, tex, color);
  overlay_->image({r.min.x, r.min.y, r.width(), r.height()}, tex, {0, 0}, {1, 1}, color);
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
  std::vector<const Graphic*> items;
  for (const SceneObject* root : roots)
    root->visit(false, [&](const SceneObject& o) {
      if (o.getComponent<RectTransform>() != nullptr)
        for (const Graphic* g : o.getComponents<Graphic>())
          if (g->activeAndEnabled()) items.push_back(g);
      return true;
    });
  for (const Graphic* item : items) {
    const Graphic& g = *item;
    const float alpha = OpacityGroup::effectiveAlpha(g.object());
    if (alpha <= 0 || g.color.a <= 0) continue;
    const Rect r = g.object().getComponent<RectTransform>()->screenRect();
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
      drawImage(*image, r, alpha);
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
      const auto height = static_cast<float>(text->fontSize);
      const FontAtlas& font = overlay_->font();
      const float width = font.measure(text->text, height);
      // Centred: half the width left of the middle, the letters' body around the middle line.
      const Vec2 origin{r.center().x - width / 2, r.center().y - font.ascent(height) * 0.4f};
      overlay_->text(text->text, origin, height, faded(text->color, alpha));
    }
  }
}

}  // namespace engine
