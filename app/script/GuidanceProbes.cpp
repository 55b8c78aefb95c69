/*
 * Registers three read-only probes on a script runner, which answer as text about the route line
 * and the distance label. A probe looks an object up by name, takes a component from it and turns
 * one figure into a string. When the object or the component is absent, it sets the error and
 * returns nullopt, so the caller gets a reason instead of a value.
 */
#include "app/script/GuidanceProbes.h"

#include <glm/geometric.hpp>

#include "app/TextNumbers.h"
#include "engine/core/LineRenderer.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

// An unknown object and an object without the component give the same error; callers return
// nullopt on null.
const engine::LineRenderer* line(Context& ctx, const std::string& name, std::string& error) {
  engine::SceneObject* o = ctx.engine.findAny(name);
  const auto* l = o != nullptr ? o->getComponent<engine::LineRenderer>() : nullptr;
  if (l == nullptr) error = "no line on '" + name + "'";
  return l;
}

}  // namespace

void addGuidanceProbes(ScriptRunner& r) {
  r.addProbe(
      "line-points", "line-points OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const engine::LineRenderer* l = line(ctx, a[0], error);
        if (l == nullptr) return std::nullopt;
        return std::to_string(l->positionCount());
      });
  r.addProbe(
      "line-length", "line-length OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const engine::LineRenderer* l = line(ctx, a[0], error);
        if (l == nullptr) return std::nullopt;
        double length = 0;
        // Sums the gaps between neighbouring points, so a line of no points or one point has
        // length 0.
        for (int i = 1; i < l->positionCount(); ++i)
          length += glm::distance(l->position(i - 1), l->position(i));
        return formatNumber(length);
      });
  r.addProbe(
      "label-metres", "label-metres OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        const auto* t = o != nullptr ? o->getComponentInChildren<engine::Text>(true) : nullptr;
        if (t == nullptr) {
          error = "no label on '" + a[0] + "'";
          return std::nullopt;
        }
        const std::string& text = t->text;
        double value = 0;
        // "Km" also ends in "m", so the longer suffix is tried first: "1.5Km" gives 1500, "300m"
        // gives 300.
        if (text.size() > 2 && text.ends_with("Km") &&
            parseNumber(text.substr(0, text.size() - 2), value))
          return formatNumber(value * 1000);
        if (text.size() > 1 && text.ends_with("m") &&
            parseNumber(text.substr(0, text.size() - 1), value))
          return formatNumber(value);
        error = "'" + a[0] + "' shows no distance: \"" + text + "\"";
        return std::nullopt;
      });
}

}  // namespace app
