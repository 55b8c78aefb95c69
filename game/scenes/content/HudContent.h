#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "game/scenes/content/SpriteNames.h"

namespace game {

// One interface element. Its object is named `name` and sits under its parent's, so its stable
// path is the names from the canvas down joined with '/' ("HUD/Top/PauseButton").
struct WidgetContent {
  enum class Kind { Panel, Text, Image, Button, Pedal };
  enum class Fill { None, Horizontal, Radial };
  std::string name;
  Kind kind = Kind::Panel;
  engine::Vec2 anchor{0.5f, 0.5f};
  // Fills its parent (the whole screen for a top widget) instead of sitting at an anchor; its
  // position and size then move and grow it from there.
  bool stretch = false;
  engine::Vec2 position{0, 0};
  engine::Vec2 size{100, 100};
  std::string text;    // Text
  int fontSize = 24;   // Text
  std::string glyph;   // Text: shows the key or pad button of this action (a KeyGlyph)
  std::string sprite;  // Panel, Image, Button, Pedal; empty: none
  engine::Color color{};
  Fill fill = Fill::None;  // Image
  bool active = true;
  // Off for covers that only darken the screen (the fade): clicks go through to what is under.
  bool catchesClicks = true;
  std::vector<WidgetContent> children;
};

struct CanvasContent {
  std::string name;
  std::vector<WidgetContent> widgets;
  // The screen size the canvas is laid out for; it scales to fit other sizes. Zero: pixels.
  engine::Vec2 referenceSize{0, 0};
};

struct HudContent {
  std::vector<CanvasContent> canvases;
  engine::Button::Looks buttonLooks;   // every button's and pedal's
  std::vector<SpriteMention> sprites;  // every sprite a widget names
  // Where the sprites' pictures are (set by loadGameContent); empty: none, they draw plain.
  std::filesystem::path spriteFolder;
  // Whether a widget exists at "Canvas/child/..." .
  bool has(const std::string& path) const;
  const WidgetContent* find(const std::string& path) const;
  WidgetContent* find(const std::string& path) {
    return const_cast<WidgetContent*>(std::as_const(*this).find(path));
  }
};

// Reads content/hud.json: names are unique among siblings and never contain '/'.
HudContent loadHud(const std::filesystem::path& file);

}  // namespace game
