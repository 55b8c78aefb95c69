#include "app/script/InputCommands.h"

#include <algorithm>
#include <cctype>

#include "app/InputRoutes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;
using ActionTable = std::map<std::string, std::vector<std::string>, std::less<>>;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string pathOf(const engine::SceneObject& o) {
  return o.parent() == nullptr ? o.name() : pathOf(*o.parent()) + "/" + o.name();
}

// One press and release of an input: its actions go down for one frame, as a tap on the
// desktop does, then come up in the next.
ScriptOutcome tap(Context& ctx, const std::string& name, ActionTable InputRoutes::*table) {
  const auto* routes = ctx.engine.findService<InputRoutes>();
  if (routes == nullptr) return ScriptOutcome::failure("no input routes in this run");
  const auto found = (routes->*table).find(lower(name));
  if (found == (routes->*table).end())
    return ScriptOutcome::failure("'" + name + "' drives no action");
  engine::ActionState down;
  for (const std::string& action : found->second) {
    down.held.insert(action);
    down.pressed.insert(action);
  }
  applyInterfaceActions(ctx.engine, down);
  ctx.frame();
  engine::ActionState up;
  up.released = down.pressed;
  applyInterfaceActions(ctx.engine, up);
  ctx.frame();
  return ScriptOutcome::success();
}

}  // namespace

void addInputCommands(ScriptRunner& r) {
  r.addCommand("key", "key NAME", 1, 1, [](Context& ctx, const ScriptArgs& a) {
    return tap(ctx, a[0], &InputRoutes::keyActions);
  });
  r.addCommand("pad", "pad BUTTON", 1, 1, [](Context& ctx, const ScriptArgs& a) {
    return tap(ctx, a[0], &InputRoutes::padActions);
  });
  r.addProbe("focused", "focused", 0,
             [](Context& ctx, const ScriptArgs&, std::string&) -> std::optional<std::string> {
               const engine::Button* b = ctx.engine.service<engine::UiFocus>().focused();
               return b != nullptr ? pathOf(b->object()) : "(none)";
             });
}

}  // namespace app
