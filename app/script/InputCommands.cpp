#include "app/script/InputCommands.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <memory>
#include <set>

#include "app/DesktopControls.h"
#include "app/InputRoutes.h"
#include "app/PlayerControls.h"
#include "app/script/UiCommands.h"
#include "engine/core/SceneObject.h"
#include "engine/render/InputMapper.h"
#include "engine/render/InputNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlBindings.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;
using engine::InputDevice;

// The keys and pad buttons a script holds down, driving the bus as the desktop's do: every frame
// through the player's bindings, until the last is let go.
struct HeldInputs {
  explicit HeldInputs(engine::Engine& engine) : engine_(&engine), mapper_(currentBindings(engine)) {
    handler_ = engine.addPhaseHandler(engine::Phase::AfterLate, [this] { drive(); });
  }
  HeldInputs(const HeldInputs&) = delete;
  HeldInputs& operator=(const HeldInputs&) = delete;
  ~HeldInputs() { engine_->removePhaseHandler(handler_); }

  engine::RawInput raw;
  bool letGo = false;  // set at a release: the inputs go on until they are back at rest

 private:
  void drive() {
    const auto& controls = engine_->service<engine::ControlBindings>();
    if (controls.version() != seen_) {
      mapper_.setBindings(currentBindings(*engine_));
      seen_ = controls.version();
    }
    const bool holding = !raw.keys.empty() || (!raw.pads.empty() && held(raw.pads.front()));
    if (!holding && !letGo) return;
    const engine::ActionState& actions = mapper_.update(raw, engine_->clock().realDeltaTime());
    applyDrivingActions(*engine_, actions);
    // The keys' steering eases back to the centre over a few frames, as on the desktop.
    letGo = !holding && actions.steer != 0;
  }
  static bool held(const engine::RawInput::Pad& pad) {
    for (const bool b : pad.buttons)
      if (b) return true;
    for (const float a : pad.axes)
      if (a != 0) return true;
    return false;
  }

  engine::Engine* engine_;
  engine::InputMapper mapper_;
  uint64_t seen_ = 0;
  engine::Engine::PhaseHandlerId handler_ = 0;
};

// The input's name as SDL and the bindings file write it ("a" -> "A"); empty when unknown.
std::string canonical(InputDevice device, const std::string& name) {
  if (device == InputDevice::Keyboard) {
    const SDL_Scancode code = engine::scancodeFromName(name);
    return code == SDL_SCANCODE_UNKNOWN ? "" : engine::scancodeName(code);
  }
  const auto button = engine::padButtonFromName(name);
  if (button != SDL_CONTROLLER_BUTTON_INVALID) return engine::padButtonName(button);
  const auto axis = engine::padAxisFromName(name);
  return axis == SDL_CONTROLLER_AXIS_INVALID ? "" : engine::padAxisName(axis);
}

void hold(engine::Engine& engine, InputDevice device, const std::string& name, bool down) {
  auto& held = engine.service<HeldInputs>();
  if (device == InputDevice::Keyboard) {
    const SDL_Scancode code = engine::scancodeFromName(name);
    if (down)
      held.raw.keys.insert(code);
    else
      held.raw.keys.erase(code);
  } else {
    if (held.raw.pads.empty()) held.raw.pads.emplace_back();
    auto& pad = held.raw.pads.front();
    const auto button = engine::padButtonFromName(name);
    // An axis held is pushed all the way (a trigger pressed, a stick to the right or down).
    if (button != SDL_CONTROLLER_BUTTON_INVALID)
      pad.buttons[button] = down;
    else
      pad.axes[engine::padAxisFromName(name)] = down ? 1.0f : 0.0f;
  }
  if (!down) held.letGo = true;
}

// A press (and with `tap` the release in the next frame) of an input, as a player's: a capture
// of the settings panel takes it first; else its actions go down through the same routes as the
// desktop's input.
ScriptOutcome press(Context& ctx, InputDevice device, const std::string& given, bool tap,
                    bool down) {
  const std::string name = canonical(device, given);
  if (name.empty())
    return ScriptOutcome::failure("'" + given + "' is no " +
                                  (device == InputDevice::Keyboard ? "key" : "gamepad input"));
  auto& controls = ctx.engine.service<engine::ControlBindings>();
  if (down && controls.offer(device, name)) {
    ctx.frame();
    return ScriptOutcome::success();
  }
  const auto actions = controls.actionsOf(device, name);
  // A held key may drive nothing (a key the player unbound): it is held all the same.
  if (actions.empty() && tap) return ScriptOutcome::failure("'" + given + "' drives no action");
  if (ctx.engine.findService<InputRoutes>() == nullptr)
    return ScriptOutcome::failure("no input routes in this run");
  engine::ActionState state;
  for (const std::string& action : actions) {
    if (down) state.held.insert(action);
    (down ? state.pressed : state.released).insert(action);
  }
  if (!tap) hold(ctx.engine, device, name, down);
  applyInterfaceActions(ctx.engine, state);
  ctx.frame();
  if (!tap) return ScriptOutcome::success();
  engine::ActionState up;
  up.released = state.pressed;
  applyInterfaceActions(ctx.engine, up);
  ctx.frame();
  return ScriptOutcome::success();
}

ScriptOutcome input(Context& ctx, InputDevice device, const ScriptArgs& a) {
  if (a.size() == 1) return press(ctx, device, a[0], true, true);
  return press(ctx, device, a[0], false, a[1] == "down");
}

std::string downOrUp(const ScriptArgs& a) {
  return a.size() == 1 || a[1] == "down" || a[1] == "up" ? "" : "needs down or up after the name";
}

}  // namespace

void addInputCommands(ScriptRunner& r) {
  r.addCommand(
      "key", "key NAME [down|up]", 1, 2,
      [](Context& ctx, const ScriptArgs& a) { return input(ctx, InputDevice::Keyboard, a); },
      downOrUp);
  r.addCommand(
      "pad", "pad BUTTON [down|up]", 1, 2,
      [](Context& ctx, const ScriptArgs& a) { return input(ctx, InputDevice::Gamepad, a); },
      downOrUp);
  r.addProbe("focused", "focused", 0,
             [](Context& ctx, const ScriptArgs&, std::string&) -> std::optional<std::string> {
               const engine::Button* b = ctx.engine.service<engine::UiFocus>().focused();
               return b != nullptr ? objectPath(b->object()) : "(none)";
             });
  // The inputs an action is bound to in the player's bindings, joined by spaces ("J", "dpleft").
  r.addProbe(
      "binding", "binding ACTION keys|pad", 2,
      [](Context& ctx, const ScriptArgs& a, std::string&) -> std::optional<std::string> {
        const auto& names = ctx.engine.service<engine::ControlBindings>().current();
        const auto& table = a[1] == "keys" ? names.keys : names.pad;
        std::string out;
        if (const auto it = table.find(a[0]); it != table.end())
          for (const std::string& n : it->second)
            out += (out.empty() ? "" : " ") + n;
        return out.empty() ? "(none)" : out;
      },
      [](const ScriptArgs& a) -> std::string {
        return a[1] == "keys" || a[1] == "pad" ? "" : "binding needs keys or pad";
      });
}

}  // namespace app
