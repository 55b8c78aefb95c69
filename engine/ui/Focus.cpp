/*
 * Works out the focus on demand: no event updates it, and focused() checks the stored handles
 * against the scene at each call. move() and accept() start from focused(), so they act on a
 * button that can be pressed now. back() needs only the open panel, and so works even when nothing
 * in it can be focused. Presses go through Button::click(), which checks the button once more.
 */
#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How much a step sideways of the direction costs against a step along it: the nearest button
// in a row or column wins over a closer one off to the side.
constexpr float kSidewaysWeight = 2.0f;

Vec2 centreOf(const Button& button) {
  const auto* rect = button.object().getComponent<RectTransform>();
  // A button without a rectangle counts as standing at the screen origin.
  return rect != nullptr ? rect->screenRect().center() : Vec2{0, 0};
}

Vec2 unitOf(FocusMove direction) {
  switch (direction) {
    case FocusMove::Up:
      return {0, 1};
    case FocusMove::Down:
      return {0, -1};
    case FocusMove::Left:
      return {-1, 0};
    case FocusMove::Right:
      break;
  }
  return {1, 0};
}

}  // namespace

const FocusPanel* UiFocus::openPanel() const {
  // List order is priority when several panels are open. The result points into panels_, so
  // setPanels() invalidates it.
  for (const FocusPanel& p : panels_)
    if (engine_->find(p.panel) != nullptr) return &p;
  return nullptr;
}

std::vector<Button*> UiFocus::buttonsOf(const FocusPanel& panel) const {
  std::vector<Button*> out;
  SceneObject* root = engine_->find(panel.panel);
  if (root == nullptr) return out;
  for (Button* b : root->getComponentsInChildren<Button>())
    if (b->isInteractable()) out.push_back(b);
  return out;
}

Button* UiFocus::firstPressable(const std::vector<std::string>& paths) const {
  for (const std::string& path : paths) {
    SceneObject* o = engine_->find(path);
    auto* b = o != nullptr ? o->getComponent<Button>() : nullptr;
    if (b != nullptr && b->isInteractable()) return b;
  }
  return nullptr;
}

Button* UiFocus::focused() {
  const FocusPanel* panel = openPanel();
  if (panel == nullptr) {
    panelObject_.reset();
    focused_.reset();
    return nullptr;
  }
  SceneObject* root = engine_->find(panel->panel);
  const auto buttons = buttonsOf(*panel);
  const bool stillThere =
      focused_ && std::find(buttons.begin(), buttons.end(), focused_.get()) != buttons.end();
  // A new default (the report's Next once the coins are settled) takes the focus too.
  Button* first = firstPressable(panel->defaults);
  // The remembered default is compared, not the focused button, so a focus the player has moved
  // stays put until the first pressable default itself changes.
  if (panelObject_.get() != root || !stillThere || lastDefault_.get() != first) {
    panelObject_ = root;
    lastDefault_ = first;
    // With no pressable default the panel's first pressable button is used, and with no button at
    // all the focus is empty.
    focused_ = first != nullptr ? first : buttons.empty() ? nullptr : buttons.front();
  }
  return focused_.get();
}

bool UiFocus::move(FocusMove direction) {
  Button* from = focused();
  if (from == nullptr) return false;
  const Vec2 origin = centreOf(*from);
  const Vec2 unit = unitOf(direction);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  // A non-null focused() means a panel is open, so the dereference holds.
  for (Button* b : buttonsOf(*openPanel())) {
    if (b == from) continue;
    const Vec2 d = centreOf(*b) - origin;
    const float along = d.x * unit.x + d.y * unit.y;
    // Buttons behind or exactly level with the focused one are no candidates.
    if (along <= 0) continue;
    const float sideways = std::abs(d.x * unit.y - d.y * unit.x);
    // Moving right, a button at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30
    // = 120, so the one in the row wins though it is farther.
    const float score = along + kSidewaysWeight * sideways;
    // On equal scores the button found first stays.
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best == nullptr) return false;
  // lastDefault_ is left alone, so the next focused() keeps this choice.
  focused_ = best;
  return true;
}

bool UiFocus::accept() {
  Button* b = focused();
  return b != nullptr && b->click();
}

bool UiFocus::back() {
  const FocusPanel* panel = openPanel();
  if (panel == nullptr) return false;
  Button* b = firstPressable(panel->backs);
  return b != nullptr && b->click();
}

}  // namespace engine
