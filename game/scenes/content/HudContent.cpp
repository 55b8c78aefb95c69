/*
 * Reads an interface layout file into a tree of canvases and nested widgets, and finds widgets in
 * that tree by path. loadHud reads the canvases, and readWidgets and readWidget call each other to
 * go down through the children, handing the one sprite list of HudContent along at every depth.
 * The reading keeps names unique among siblings and widget names free of '/', and HudContent::find
 * relies on both when it splits a path.
 */
#include "game/scenes/content/HudContent.h"

#include <set>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr float kScreenExtent = 10000;

WidgetContent::Kind readWidgetKind(const ContentNode& n) {
  const std::string k = n.text("kind");
  if (k == "panel") return WidgetContent::Kind::Panel;
  if (k == "text") return WidgetContent::Kind::Text;
  if (k == "image") return WidgetContent::Kind::Image;
  if (k == "button") return WidgetContent::Kind::Button;
  if (k == "pedal") return WidgetContent::Kind::Pedal;
  n.fail("'kind' should be panel, text, image, button or pedal, not '" + k + "'");
}

WidgetContent::Fill readFill(const ContentNode& n) {
  const std::string f = n.text("fill", "none");
  if (f == "none") return WidgetContent::Fill::None;
  if (f == "horizontal") return WidgetContent::Fill::Horizontal;
  if (f == "radial") return WidgetContent::Fill::Radial;
  n.fail("'fill' should be none, horizontal or radial, not '" + f + "'");
}

// Declared ahead because readWidget and readWidgets call each other.
std::vector<WidgetContent> readWidgets(const ContentNode& parent, std::string_view key,
                                       std::vector<SpriteMention>& sprites);

WidgetContent readWidget(const ContentNode& n, std::vector<SpriteMention>& sprites) {
  WidgetContent w;
  w.name = readName(n, "name");
  // findIn splits paths at '/', so a widget with that sign in its name could not be found.
  if (w.name.find('/') != std::string::npos) n.fail("a widget name may not contain '/'");
  w.kind = readWidgetKind(n);
  w.stretch = n.flag("stretch", false);
  // An anchor is read only without stretch, each part from 0 to 1; beside stretch it is an error
  // rather than ignored.
  if (!w.stretch)
    w.anchor = readVec2(n, "anchor", 0, 1);
  else if (n.has("anchor"))
    n.fail("a stretched widget has no anchor");
  w.position = readVec2(n, "position", -kScreenExtent, kScreenExtent);
  w.size = readVec2(n, "size", 0, kScreenExtent);
  // These fields are read for text widgets only; other kinds keep the defaults of WidgetContent.
  if (w.kind == WidgetContent::Kind::Text) {
    w.text = n.text("text");
    w.fontSize = n.integer("fontSize", 4, 400);
    w.glyph = n.text("glyph", "");
  }
  w.sprite = readSprite(n, "sprite", false, sprites);
  if (n.has("color")) w.color = n.color("color");
  w.fill = readFill(n);
  if (w.fill != WidgetContent::Fill::None && w.kind != WidgetContent::Kind::Image)
    n.fail("only an image can be filled");
  w.active = n.flag("active", true);
  w.catchesClicks = n.flag("catchesClicks", true);
  if (!w.catchesClicks &&
      (w.kind == WidgetContent::Kind::Button || w.kind == WidgetContent::Kind::Pedal))
    n.fail("a button always catches clicks");
  w.children = readWidgets(n, "children", sprites);
  n.finish();
  return w;
}

std::vector<WidgetContent> readWidgets(const ContentNode& parent, std::string_view key,
                                       std::vector<SpriteMention>& sprites) {
  std::vector<WidgetContent> out;
  std::set<std::string> names;
  for (const auto& item : parent.itemsOrEmpty(key)) {
    out.push_back(readWidget(item, sprites));
    // A duplicate is an error because findIn goes into the first sibling that matches and never
    // looks at a second.
    if (!names.insert(out.back().name).second)
      item.fail("a second widget named '" + out.back().name + "' beside the first");
  }
  return out;
}

const WidgetContent* findIn(const std::vector<WidgetContent>& widgets, std::string_view path) {
  const size_t slash = path.find('/');
  // 'Top/PauseButton' gives the head 'Top', and 'PauseButton' is then looked for among Top's
  // children. Without a slash substr takes the whole path, and the match itself is the answer.
  const std::string_view head = path.substr(0, slash);
  for (const auto& w : widgets)
    if (w.name == head)
      return slash == std::string_view::npos ? &w : findIn(w.children, path.substr(slash + 1));
  return nullptr;
}

}  // namespace

// The first name picks the canvas and the rest goes to findIn. A path with no slash names only a
// canvas, which is no widget, so it gives null. The pointer leads into the canvases' own vectors
// and holds only while those are not changed.
const WidgetContent* HudContent::find(const std::string& path) const {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return nullptr;
  for (const auto& c : canvases)
    if (c.name == path.substr(0, slash)) return findIn(c.widgets, path.substr(slash + 1));
  return nullptr;
}

bool HudContent::has(const std::string& path) const {
  return find(path) != nullptr;
}

HudContent loadHud(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  HudContent hud;
  std::set<std::string> names;
  for (const auto& c : root.items("canvases")) {
    CanvasContent canvas{readName(c, "name"), readWidgets(c, "widgets", hud.sprites)};
    if (c.has("referenceSize"))
      canvas.referenceSize = readVec2(c, "referenceSize", 1, kScreenExtent);
    if (!names.insert(canvas.name).second) c.fail("a second canvas named '" + canvas.name + "'");
    c.finish();
    hud.canvases.push_back(std::move(canvas));
  }
  // Each of the four colours may be left out and then keeps the value engine::Button::Looks starts
  // with.
  if (const auto looks = root.childIfPresent("buttonLooks")) {
    engine::Button::Looks& l = hud.buttonLooks;
    for (auto [key, tint] : {std::pair{"normal", &l.normal}, std::pair{"hovered", &l.hovered},
                             std::pair{"pressed", &l.pressed}, std::pair{"disabled", &l.disabled}})
      if (looks->has(key)) *tint = looks->color(key);
    looks->finish();
  }
  root.finish();
  return hud;
}

}  // namespace game
