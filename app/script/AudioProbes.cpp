/*
 * Registers three probes that let a script read the state of the audio system as text. Two ask the
 * engine's AudioSystem service directly, for a count of started clips and for a channel's volume,
 * while the third looks at the sound sources on a scene object. They change nothing.
 */
#include "app/script/AudioProbes.h"

#include <algorithm>
#include <sstream>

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
        // An object without a source is an error rather than "false", so that a check aimed at the
        // wrong object does not pass for silence.
        if (sources.empty()) {
          error = "'" + a[0] + "' has no sound source";
          return std::nullopt;
        }
        const bool any = std::any_of(sources.begin(), sources.end(),
                                     [](const engine::AudioSource* s) { return s->playing(); });
        return any ? "true" : "false";
      });
  r.addProbe(
      "volume", "volume music|effects|voice", 1,
      [](Context& ctx, const ScriptArgs& a, std::string&) -> std::optional<std::string> {
        // Any word other than music and voice falls through to effects, so a misspelt channel is
        // told apart only by the argument check at the end of this call.
        const auto channel = a[0] == "music"   ? engine::AudioChannel::Music
                             : a[0] == "voice" ? engine::AudioChannel::Voice
                                               : engine::AudioChannel::Effects;
        std::ostringstream s;
        s << ctx.engine.service<engine::AudioSystem>().channelVolume(channel);
        return s.str();
      },
      [](const ScriptArgs& a) -> std::string {
        if (a[0] == "music" || a[0] == "effects" || a[0] == "voice") return "";
        return "unknown channel '" + a[0] + "' (music, effects, voice)";
      });
}

}  // namespace app
