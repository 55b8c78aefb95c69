#include "app/script/AudioProbes.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace app {

using Context = ScriptRunner::Context;

void addAudioProbes(ScriptRunner& r) {
  r.addProbe("sound-started", "sound-started CLIP", 1,
             [](Context& ctx, const ScriptArgs& a, std::string&) {
               const auto& audio = ctx.engine.service<engine::AudioSystem>();
               return std::optional<std::string>(std::to_string(audio.startedCount(a[0])));
             });
  r.addProbe(
      "playing", "playing OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        // The object's own source and those below it: a holder of voice-overs sounds when
        // any of them does.
        const auto sources = o->getComponentsInChildren<engine::AudioSource>(true);
        if (sources.empty()) {
          error = "'" + a[0] + "' has no sound source";
          return std::nullopt;
        }
        const bool any = std::any_of(sources.begin(), sources.end(),
                                     [](const engine::AudioSource* s) { return s->playing(); });
        return any ? "true" : "false";
      });
}

}  // namespace app
