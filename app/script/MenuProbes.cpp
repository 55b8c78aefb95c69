#include "app/script/MenuProbes.h"

#include "engine/ui/Button.h"
#include "game/menu/ItemSelectionManager.h"

namespace app {

using Context = ScriptRunner::Context;

namespace {

engine::SceneObject* object(Context& ctx, const std::string& name, std::string& error) {
  engine::SceneObject* o = ctx.engine.findAny(name);
  if (o == nullptr) error = "no object '" + name + "'";
  return o;
}

}  // namespace

void addMenuProbes(ScriptRunner& r) {
  // A level entry's children 0, 1 and 2 are its locked, next-level and cleared markers.
  r.addProbe(
      "level-marker", "level-marker ENTRY", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* entry = object(ctx, a[0], error);
        if (entry == nullptr) return std::nullopt;
        static const char* const kMarkers[] = {"locked", "next", "cleared"};
        std::string shown;
        for (size_t i = 0; i < 3 && i < entry->children().size(); ++i)
          if (entry->children()[i]->activeSelf())
            shown += (shown.empty() ? "" : " ") + std::string(kMarkers[i]);
        return shown.empty() ? "(none)" : shown;
      });
  // "locked" while the card's lock overlay shows or its button refuses a press, else "open".
  r.addProbe(
      "mode-card", "mode-card CARD", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* card = object(ctx, a[0], error);
        if (card == nullptr) return std::nullopt;
        auto* button = card->getComponent<engine::Button>();
        if (button == nullptr) {
          error = "'" + a[0] + "' is not a card";
          return std::nullopt;
        }
        const engine::SceneObject* lock = card->findChild("Lock");
        const bool locked = !button->interactable || (lock != nullptr && lock->activeSelf());
        return locked ? "locked" : "open";
      });
  r.addProbe("bus-in-view", "bus-in-view", 0,
             [](Context&, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
               const game::ItemSelectionManager* s = game::ItemSelectionManager::Instance.get();
               if (s == nullptr) {
                 error = "no showroom";
                 return std::nullopt;
               }
               return std::to_string(s->currentItemIndex);
             });
}

}  // namespace app
