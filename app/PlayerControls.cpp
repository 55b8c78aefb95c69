/*
 * Loads the default bindings, lays the player's file over them and hands both to the engine's
 * binding service as names, with a callback that writes changes back. The defaults also stay in a
 * second service as device codes, because turning names back into bindings needs them.
 * currentBindings reads both services, so installPlayerControls has to succeed first.
 */
#include "app/PlayerControls.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/ControlBindings.h"

namespace app {
namespace {

// The defaults as device codes: what the names leave out (centring, dead zone) comes from here.
struct DefaultBindings {
  explicit DefaultBindings(engine::Engine& /*engine*/) {}
  engine::Bindings bindings;
};

}  // namespace

bool installPlayerControls(engine::Engine& engine, const std::filesystem::path& contentDir,
                           const std::filesystem::path& playerFile, std::ostream& err) {
  engine::Bindings defaults;
  try {
    defaults = engine::loadDefaultBindings(contentDir / "input" / "bindings.json");
  } catch (const engine::BindingsError& e) {
    err << "route62: " << e.what() << "\n";
    return false;
  }
  auto player = playerFile.empty() ? engine::PlayerBindings{defaults, ""}
                                   : engine::loadPlayerBindings(defaults, playerFile);
  if (!player.problem.empty()) {
    err << "route62: " << player.problem << "\n";
    engine.log().warning(player.problem);
  }
  engine.service<DefaultBindings>().bindings = defaults;
  auto& controls = engine.service<engine::ControlBindings>();
  controls.setDefaults(engine::namesOf(defaults));
  controls.setCurrent(engine::namesOf(player.bindings));
  // The defaults and the path are captured by copy because the callback outlives this call; the
  // engine is captured by reference and must outlive the callback.
  controls.save = [&engine, defaults, playerFile](const engine::BindingNames& names) {
    std::string error;
    // Empty text means success, so without a player file a change is accepted but not written.
    if (playerFile.empty()) return error;
    const engine::Bindings b = engine::fromNames(names, defaults, error);
    if (error.empty()) engine::saveBindings(b, playerFile, error);
    if (!error.empty()) engine.log().warning("Bindings not saved: " + error);
    return error;
  };
  return true;
}

engine::Bindings currentBindings(engine::Engine& engine) {
  std::string error;
  return engine::fromNames(engine.service<engine::ControlBindings>().current(),
                           engine.service<DefaultBindings>().bindings, error);
}

}  // namespace app
