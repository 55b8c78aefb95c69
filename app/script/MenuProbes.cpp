/*
 * Registers probes that read the menu's scene objects and report their state as text. Those that
 * take an object find it by name, then look at its children, components or material; the showroom
 * probe asks the selection manager's shared instance instead. A target that cannot be found ends
 * the probe with an error and nullopt, while a target with nothing switched on answers "(none)",
 * which a script can compare like another value.
 */
#include "app/script/MenuProbes.h"

#include "app/TextNumbers.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "game/menu/ItemSelectionManager.h"

namespace app {

using Context = ScriptRunner::Context;

namespace {

// Sets the error when the name finds nothing, so a caller just returns nullopt on null.
engine::SceneObject* object(Context& ctx, const std::string& name, std::string& error) {
  engine::SceneObject* o = ctx.engine.findAny(name);
  if (o == nullptr) error = "no object '" + name + "'";
  return o;
}

// The material a bus's body or decals are drawn with: a level's bus carries its body itself, a
// garage bus on its child "Body"; the decals are the children of "Decal".
std::shared_ptr<engine::Material> busMaterial(Context& ctx, engine::SceneObject& bus, bool decal,
                                              std::string& error) {
  // Stays null when no branch finds a visual; that case and a material that does not resolve end
  // in the same error below.
  const engine::Visual* v = nullptr;
  if (decal) {
    // The first decal child stands for all of them, whether or not it is the one being shown.
    const engine::SceneObject* holder = bus.findChild("Decal");
    if (holder != nullptr && !holder->children().empty())
      v = holder->children().front()->getComponent<engine::Visual>();
  } else {
    // The bus's own visual wins; the "Body" child is looked up when the bus has none.
    v = bus.getComponent<engine::Visual>();
    if (v == nullptr)
      if (const engine::SceneObject* body = bus.findChild("Body"))
        v = body->getComponent<engine::Visual>();
  }
  auto m = v != nullptr ? ctx.engine.service<engine::Resources>().material(v->material) : nullptr;
  if (!m) error = "'" + bus.name() + "' is drawn with no named material";
  return m;
}

std::string color(engine::Color c) {
  return formatNumber(c.r) + " " + formatNumber(c.g) + " " + formatNumber(c.b) + " " +
         formatNumber(c.a);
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
        // The position of a child picks its word, so the order of kMarkers must follow the order
        // of the children. The second bound lets an entry with fewer than three children pass. If
        // children 0 and 2 are active, the answer is "locked cleared".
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
        // Either sign is enough, and a card without a "Lock" child is judged by its button alone.
        const bool locked = !button->interactable || (lock != nullptr && lock->activeSelf());
        return locked ? "locked" : "open";
      });
  // How a bus is dressed: its body or decal tint ("r g b a"), its body texture, the index of the
  // decal it shows.
  r.addProbe(
      "bus-look", "bus-look OBJECT body-tint|decal-tint|texture|decal", 2,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* bus = object(ctx, a[0], error);
        if (bus == nullptr) return std::nullopt;
        // Answered before the material lookup, so the decal index can be read even on a bus whose
        // materials do not resolve.
        if (a[1] == "decal") {
          const engine::SceneObject* holder = bus->findChild("Decal");
          if (holder == nullptr) {
            error = "'" + a[0] + "' has no decals";
            return std::nullopt;
          }
          std::string shown;
          // Hidden children are counted too, so the number is the child's place under "Decal":
          // with the third child alone active the answer is "2". Several active children give
          // several indices, joined by spaces.
          for (size_t i = 0; i < holder->children().size(); ++i)
            if (holder->children()[i]->activeSelf())
              shown += (shown.empty() ? "" : " ") + std::to_string(i);
          return shown.empty() ? "(none)" : shown;
        }
        const auto m = busMaterial(ctx, *bus, a[1] == "decal-tint", error);
        if (!m) return std::nullopt;
        // A material without a main texture is a valid answer, not an error.
        if (a[1] == "texture") return m->mainTexture() ? m->mainTexture()->name() : "(none)";
        return color(m->color("_Tint"));
      },
      [](const ScriptArgs& a) -> std::string {
        // The handler treats a word it does not know as body-tint, so this check is what keeps a
        // misspelt word from getting a plausible answer. A new word must be added both here and in
        // the handler.
        for (const char* what : {"body-tint", "decal-tint", "texture", "decal"})
          if (a[1] == what) return "";
        return "bus-look needs body-tint, decal-tint, texture or decal";
      });
  r.addProbe("bus-in-view", "bus-in-view", 0,
             [](Context&, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
               // Null while no selection manager is registered, which is reported as an error and
               // not as an index.
               const game::ItemSelectionManager* s = game::ItemSelectionManager::Instance.get();
               if (s == nullptr) {
                 error = "no showroom";
                 return std::nullopt;
               }
               return std::to_string(s->currentItemIndex);
             });
}

}  // namespace app
