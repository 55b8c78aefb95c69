/*
 * Turns the HUD layout into scene objects and records each one under its path. buildHud makes a
 * root per canvas, and build then walks the widgets depth first, adding the components their kind
 * needs. The resulting HudTree is what the wiring code searches, so it has to be complete before
 * any wiring starts.
 */
#include "game/scenes/HudBuilder.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/Pedal.h"
#include "game/presentation/ControlSettings.h"

namespace game {

engine::SceneObject& HudTree::at(const std::string& path) const {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) throw std::out_of_range("no widget at '" + path + "'");
  return *it->second;
}

namespace {

using Kind = WidgetContent::Kind;

// An empty name gives no sprite, which leaves the picture with its colour alone. An unknown name
// is registered, so later widgets with that name share the sprite.
std::shared_ptr<engine::Sprite> sprite(engine::Engine& e, const std::string& name) {
  if (name.empty()) return nullptr;
  auto& resources = e.service<engine::Resources>();
  if (auto s = resources.sprite(name)) return s;
  return resources.addSprite(name);
}

void picture(engine::Engine& e, engine::SceneObject& o, const WidgetContent& w) {
  auto& image = o.addComponent<engine::Image>();
  image.sprite = sprite(e, w.sprite);
  image.color = w.color;
  // Pictures with borders keep them at any size; others stretch whole either way.
  image.type = engine::Image::Type::Sliced;
  // A fill mode replaces the sliced type set above, and anything other than Horizontal becomes
  // radial.
  if (w.fill != WidgetContent::Fill::None) {
    image.type = engine::Image::Type::Filled;
    image.fillMethod = w.fill == WidgetContent::Fill::Horizontal
                           ? engine::Image::FillMethod::Horizontal
                           : engine::Image::FillMethod::Radial360;
  }
}

void build(engine::Engine& e, engine::SceneObject& parent, const std::string& parentPath,
           const WidgetContent& w, const HudContent& hud, HudTree& tree) {
  auto& o = e.createObject(w.name, &parent);
  auto& rect = o.addComponent<engine::RectTransform>();
  if (w.stretch) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
  } else {
    rect.anchorAt(w.anchor);
  }
  rect.anchoredPosition = w.position;
  rect.sizeDelta = w.size;
  switch (w.kind) {
    case Kind::Panel:
      // A panel without a sprite gets no Image and serves just to group its children.
      if (!w.sprite.empty()) picture(e, o, w);
      break;
    case Kind::Image:
      picture(e, o, w);
      break;
    case Kind::Text: {
      auto& text = o.addComponent<engine::Text>();
      text.text = w.text;
      text.fontSize = w.fontSize;
      text.color = w.color;
      if (!w.glyph.empty()) {
        auto& glyph = o.addComponent<KeyGlyph>();
        glyph.action = w.glyph;
        glyph.text = engine::Handle<engine::Text>(text);
      }
      break;
    }
    case Kind::Button:
      picture(e, o, w);
      o.addComponent<engine::Button>().looks = hud.buttonLooks;
      break;
    case Kind::Pedal:
      // A pedal also carries a button, which locks it (cruise control disables the gas).
      picture(e, o, w);
      o.addComponent<engine::Pedal>();
      o.addComponent<engine::Button>().looks = hud.buttonLooks;
      break;
  }
  // Has to follow the switch, which is where the graphic is added. A panel without a picture has
  // none and is skipped.
  if (auto* graphic = o.getComponent<engine::Graphic>()) graphic->raycastTarget = w.catchesClicks;
  const std::string path = parentPath + "/" + w.name;
  // The path joins the names from the canvas down, so siblings need different names: a second one
  // with the same name replaces the first in the tree.
  tree.add(path, o);
  for (const auto& child : w.children)
    build(e, o, path, child, hud, tree);
  // Comes after the children are built and recorded, so widgets that start hidden can still be
  // found by path.
  o.setActive(w.active);
}

}  // namespace

HudTree buildHud(engine::Engine& engine, const HudContent& hud) {
  if (!hud.spriteFolder.empty())
    engine.service<engine::Resources>().setSpriteFolder(hud.spriteFolder);
  HudTree tree;
  for (const auto& canvas : hud.canvases) {
    auto& root = engine.createObject(canvas.name);
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.stretch();
    rect.referenceSize = canvas.referenceSize;
    tree.add(canvas.name, root);
    for (const auto& w : canvas.widgets)
      build(engine, root, canvas.name, w, hud, tree);
  }
  return tree;
}

}  // namespace game
