/*
 * Adds script commands that drive the interface and probes that read it back as text. Handlers
 * that take a name look the object up again at every call, so no widget pointer outlives the
 * handler that found it. A command reports trouble through ScriptOutcome::failure, while a probe
 * returns nullopt with `error` filled in. `pointer` and `hit` also pass a second function that
 * checks their arguments and answers with an empty string when they are acceptable.
 */
#include "app/script/UiCommands.h"

#include "app/TextNumbers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

// The widget of type T on the named object, or on the first of its descendants that has one.
template <class T>
T* widget(Context& ctx, const std::string& name, const char* kind, std::string& error) {
  engine::SceneObject* o = ctx.engine.findAny(name);
  if (o == nullptr) {
    error = "no object '" + name + "'";
    return nullptr;
  }
  // The object's own component wins over a descendant's. This lets `text` name a button and read
  // the label beneath it.
  if (T* w = o->getComponent<T>()) return w;
  if (T* w = o->getComponentInChildren<T>(true)) return w;
  error = "'" + name + "' has no " + kind;
  return nullptr;
}

}  // namespace

// Recurses up to the root, whose name opens the string without a slash, then appends one "/name"
// per level on the way back.
std::string objectPath(const engine::SceneObject& o) {
  return o.parent() == nullptr ? o.name() : objectPath(*o.parent()) + "/" + o.name();
}

engine::Rect screenRect(ScriptRunner::Context& ctx, const std::string& name, std::string& error) {
  engine::SceneObject* o = ctx.engine.findAny(name);
  // Looks at the named object alone, unlike widget(), so a descendant's rectangle is never
  // returned in its place.
  auto* rect = o != nullptr ? o->getComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) {
    error = o == nullptr ? "no object '" + name + "'" : "'" + name + "' is not a widget";
    // The empty rectangle is no failure signal by itself; callers have to test `error`, which
    // stays untouched on success.
    return {};
  }
  return rect->screenRect();
}

void addUiCommands(ScriptRunner& r) {
  r.addCommand("press", "press BUTTON", 1, 1, [](Context& ctx, const ScriptArgs& a) {
    engine::SceneObject* o = ctx.engine.findAny(a[0]);
    if (o == nullptr) return ScriptOutcome::failure("no object '" + a[0] + "'");
    auto* button = o->getComponent<engine::Button>();
    if (button == nullptr) return ScriptOutcome::failure("'" + a[0] + "' is not a button");
    // click() only says whether the press was taken. The reason is worked out afterwards: an
    // inactive object counts as hidden, an active one as not interactable.
    if (!button->click())
      return ScriptOutcome::failure("button '" + a[0] + "' cannot be pressed now" +
                                    (o->activeInHierarchy() ? " (not interactable)" : " (hidden)"));
    return ScriptOutcome::success();
  });
  // The primary pointer, as a finger or a held mouse button: pressed at, dragged to, let go at
  // a screen point (pixels from the bottom-left).
  r.addCommand(
      "pointer", "pointer down|move|up X Y", 3, 3,
      [](Context& ctx, const ScriptArgs& a) {
        auto& pointer = ctx.engine.service<engine::Pointer>();
        float x = 0, y = 0;
        // The parse results are not tested here, because the checking function below applies a
        // ranged parse to the same two arguments.
        parseNumber(a[1], x);
        parseNumber(a[2], y);
        pointer.position = {x, y};
        // `move` matches neither test and keeps the held state. After `down` it is therefore a
        // drag, and after `up` a plain move. The position is set in all three cases.
        if (a[0] == "down") pointer.primaryHeld = true;
        if (a[0] == "up") pointer.primaryHeld = false;
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        if (a[0] != "down" && a[0] != "move" && a[0] != "up")
          return "pointer needs down, move or up";
        float v = 0;
        // Starts at 1 because a[0] is the word checked above; `v` only receives the parsed value
        // and is dropped.
        for (size_t i = 1; i < 3; ++i)
          if (!parseNumberIn(a[i], -100000.0f, 100000.0f, v)) return "not a screen point: " + a[i];
        return "";
      });
  r.addCommand("type", "type WIDGET TEXT", 2, 2, [](Context& ctx, const ScriptArgs& a) {
    std::string error;
    auto* field = widget<engine::InputField>(ctx, a[0], "text input", error);
    if (field == nullptr) return ScriptOutcome::failure(error);
    // Tests the object that carries the field, which may be a descendant of the named one, so a
    // hidden field under a visible parent is still reported as hidden.
    if (!field->object().activeInHierarchy())
      return ScriptOutcome::failure("text input '" + a[0] + "' is hidden");
    if (!field->type(a[1]))
      return ScriptOutcome::failure("text input '" + a[0] + "' takes no input now");
    return ScriptOutcome::success();
  });
  r.addProbe(
      "text", "text OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        auto* t = widget<engine::Text>(ctx, a[0], "text", error);
        if (t == nullptr) return std::nullopt;
        return t->text;
      });
  r.addProbe(
      "sprite", "sprite IMAGE", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        auto* image = widget<engine::Image>(ctx, a[0], "image", error);
        if (image == nullptr) return std::nullopt;
        // An image without a sprite is a valid answer, "(none)", and not an error.
        return image->sprite ? image->sprite->name : "(none)";
      });
  r.addProbe(
      "drawn", "drawn WIDGET", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        // A missing object gives an empty list, so one test below covers both failures and the
        // message tells them apart.
        const auto graphics =
            o != nullptr ? o->getComponents<engine::Graphic>() : std::vector<engine::Graphic*>{};
        if (graphics.empty()) {
          error = o == nullptr ? "no object '" + a[0] + "'" : "'" + a[0] + "' draws nothing";
          return std::nullopt;
        }
        // One active and enabled graphic is enough for "true". An object whose graphics are all
        // off answers "false", while one with no graphics is an error.
        for (const engine::Graphic* g : graphics)
          if (g->activeAndEnabled()) return "true";
        return "false";
      });
  r.addProbe(
      "interactable", "interactable BUTTON", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        auto* b = o != nullptr ? o->getComponent<engine::Button>() : nullptr;
        if (b == nullptr) {
          error = "no button '" + a[0] + "'";
          return std::nullopt;
        }
        return b->isInteractable() ? "true" : "false";
      });
  r.addProbe(
      "rect", "rect WIDGET", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const engine::Rect rect = screenRect(ctx, a[0], error);
        // Relies on `error` being empty on entry, since screenRect() does not clear it. The answer
        // is min x, min y, width and height, separated by spaces.
        if (!error.empty()) return std::nullopt;
        return formatNumber(rect.min.x) + " " + formatNumber(rect.min.y) + " " +
               formatNumber(rect.size().x) + " " + formatNumber(rect.size().y);
      });
  r.addProbe(
      "hit", "hit X Y", 2,
      [](Context& ctx, const ScriptArgs& a, std::string&) -> std::optional<std::string> {
        engine::Vec2 p{0, 0};
        parseNumber(a[0], p.x);
        parseNumber(a[1], p.y);
        const engine::Graphic* top = engine::raycastAt(ctx.engine, p);
        if (top == nullptr) return "(nothing)";
        std::string what = objectPath(top->object());
        // A second lookup at the same point, because the topmost graphic need not be the button
        // itself: a label over a button reads "Root/Play/Label (button Root/Play)".
        if (const engine::Button* b = engine::buttonAt(ctx.engine, p))
          what += " (button " + objectPath(b->object()) + ")";
        return what;
      },
      [](const ScriptArgs& a) -> std::string {
        constexpr float kFar = 1e6f;  // far beyond any screen
        float x = 0, y = 0;
        if (parseNumberIn(a[0], -kFar, kFar, x) && parseNumberIn(a[1], -kFar, kFar, y)) return "";
        return "hit needs a screen point X Y";
      });
  r.addProbe(
      "fill", "fill IMAGE", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        auto* img = widget<engine::Image>(ctx, a[0], "image", error);
        if (img == nullptr) return std::nullopt;
        std::ostringstream s;
        // Default stream formatting keeps six significant digits, so a third reads 0.333333 and a
        // full image reads 1.
        s << img->fillAmount();
        return s.str();
      });
}

}  // namespace app
