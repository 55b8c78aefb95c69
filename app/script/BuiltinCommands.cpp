/*
 * Registers the general script vocabulary: commands that run frames, wait, check, store values and
 * load scenes, and probes that read the engine back as text. Most commands come as a pair, one
 * function that acts and one that checks the words and returns an empty text when they are fine.
 * The acting functions mostly ignore the result of parsing a number and leave bad input to that
 * check. Time passes through the context's frame(), which the time commands and `scene` call.
 * Values saved by `keep` live in the context, where `game-time-since` finds them.
 */
#include "app/script/BuiltinCommands.h"

#include "app/TextNumbers.h"
#include "engine/core/GameClock.h"
#include "engine/store/SettingsStore.h"

#include <limits>

namespace app {
namespace {

using Context = ScriptRunner::Context;

std::string boolText(bool b) {
  return b ? "true" : "false";
}

// A count of 0 runs nothing and still succeeds.
ScriptOutcome runFrames(Context& ctx, int count) {
  for (int i = 0; i < count; ++i)
    ctx.frame();
  return ScriptOutcome::success();
}

// The type is looked up first because each kind of value has its own getter. A key that is not
// there reads as the text "(absent)", not as an error, so a script can compare against it.
std::optional<std::string> storeValue(Context& ctx, const std::string& key) {
  const auto& store = engine::settings(ctx.engine);
  const auto type = store.typeOf(key);
  if (!type) return "(absent)";
  switch (*type) {
    case engine::SettingsStore::Type::Int:
      return std::to_string(store.getInt(key));
    case engine::SettingsStore::Type::Float:
      return formatNumber(store.getFloat(key));
    case engine::SettingsStore::Type::String:
      return store.getString(key);
  }
  return std::nullopt;
}

// Bounds that keep every line finite: an hour of simulated time at most.
constexpr int kMostFrames = 216000;
constexpr double kMostSeconds = 3600;
// Written out by hand for the messages, so it has to change together with kMostSeconds.
const std::string kSecondsRange = "from 0 to 3600";

// Returns what is wrong with the words of a `wait`, or an empty text. Reading a[0] needs at least
// one word, which the command's minimum of 1 asks for.
std::string waitProblem(const ScriptRunner& r, const ScriptArgs& a) {
  double s = 0;
  if (a[0] != "until")
    return a.size() == 1 && parseNumberIn(a[0], 0.0, kMostSeconds, s)
               ? ""
               : "wait needs seconds, not '" + a[0] + "' (" + kSecondsRange + ")";
  // The size is tested first because the next test reads the last word but one. In `until scene OP
  // 2 within 10` the first word and the last two are cut off, which leaves `scene OP 2` as the
  // check. With just three words the range is empty, not inverted.
  if (a.size() < 3 || a[a.size() - 2] != "within" || !parseNumberIn(a.back(), 0.0, kMostSeconds, s))
    return "wait until needs '... within SECONDS' at the end, SECONDS " + kSecondsRange;
  std::string error;
  // The parsed check is dropped, as just the error text matters here; the command parses it again
  // when it runs.
  r.parseCheck(ScriptArgs(a.begin() + 1, a.end() - 2), error);
  return error;
}

void addTimeCommands(ScriptRunner& r) {
  r.addCommand(
      "frames", "frames COUNT", 1, 1,
      [](Context& ctx, const ScriptArgs& a) {
        int n = 0;
        parseNumber(a[0], n);
        return runFrames(ctx, n);
      },
      [](const ScriptArgs& a) -> std::string {
        int n = 0;
        if (parseNumberIn(a[0], 0, kMostFrames, n)) return "";
        return "frames needs a count, not '" + a[0] + "' (0 to " + std::to_string(kMostFrames) +
               ")";
      });
  // These functions hold a reference to the runner, since parsing and evaluating a check are its
  // work. It must therefore stay alive and in place for as long as they can be called.
  r.addCommand(
      "wait", "wait SECONDS | wait until PROBE [ARGS] OP VALUE within SECONDS", 1, -1,
      [&r](Context& ctx, const ScriptArgs& a) {
        if (a[0] != "until") {
          double s = 0;
          parseNumber(a[0], s);
          // Frame lengths added up in floating point can land just short of a round end: 0.1 added
          // ten times gives 0.9999999999999999. Without the small allowance, such a wait would run
          // one frame too many.
          const double end = ctx.engine.clock().realTime() + s - 1e-9;
          while (ctx.engine.clock().realTime() < end)
            ctx.frame();
          return ScriptOutcome::success();
        }
        double limit = 0;
        parseNumber(a.back(), limit);
        std::string error;
        const auto check = r.parseCheck(ScriptArgs(a.begin() + 1, a.end() - 2), error);
        if (!check) return ScriptOutcome::failure(error);
        const double end = ctx.engine.clock().realTime() + limit;
        std::string actual;
        // The check is evaluated before the deadline is looked at. A condition that already holds
        // costs no frame, a limit of 0 still gets one try, and a condition that comes true on the
        // last frame counts as met.
        while (!r.evaluate(ctx, *check, actual)) {
          // The failure text carries the value from the latest evaluation, so the script's reader
          // sees how far off it was.
          if (ctx.engine.clock().realTime() >= end)
            return ScriptOutcome::failure("waited " + a.back() + " s for " +
                                          ScriptRunner::describe(*check) + ", last " + actual);
          ctx.frame();
        }
        return ScriptOutcome::success();
      },
      [&r](const ScriptArgs& a) { return waitProblem(r, a); });
  // Changes the context's frame length, so it holds for the frames of later commands until it is
  // set again.
  r.addCommand(
      "frame-length", "frame-length SECONDS", 1, 1,
      [](Context& ctx, const ScriptArgs& a) {
        parseNumber(a[0], ctx.frameSeconds);
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        float s = 0;
        // Zero is inside the parser's range and has to be shut out separately: frames that add no
        // time would keep a `wait` from reaching its end.
        if (parseNumberIn(a[0], 0.0f, 1.0f, s) && s > 0) return "";
        return "frame-length needs seconds in (0, 1], not '" + a[0] + "'";
      });
  // A scale of 0 is accepted. Both forms of `wait` measure the clock's realTime(), not its
  // gameTime().
  r.addCommand(
      "timescale", "timescale SCALE", 1, 1,
      [](Context& ctx, const ScriptArgs& a) {
        float s = 0;
        parseNumber(a[0], s);
        ctx.engine.clock().setTimeScale(s);
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        float s = 0;
        if (parseNumberIn(a[0], 0.0f, engine::GameClock::kMaxTimeScale, s)) return "";
        return "timescale needs a scale from 0 to " +
               formatNumber(engine::GameClock::kMaxTimeScale) + ", not '" + a[0] + "'";
      });
}

void addCheckCommands(ScriptRunner& r) {
  // Evaluates the check once, without running a frame; something that needs time to come true
  // calls for `wait until` instead. The minimum of three words covers a probe without arguments,
  // an operator and a value.
  r.addCommand(
      "expect", "expect PROBE [ARGS] OP VALUE", 3, -1,
      [&r](Context& ctx, const ScriptArgs& a) {
        std::string error;
        const auto check = r.parseCheck(a, error);
        if (!check) return ScriptOutcome::failure(error);
        std::string actual;
        if (r.evaluate(ctx, *check, actual)) return ScriptOutcome::success();
        return ScriptOutcome::failure("expected " + ScriptRunner::describe(*check) + ", got " +
                                      actual);
      },
      [&r](const ScriptArgs& a) {
        std::string error;
        r.parseCheck(a, error);
        return error;
      });
  // Saves the probe's answer as text under the given name; keeping the same name again replaces
  // it. If the probe cannot be read, the command fails and an earlier value stays.
  r.addCommand(
      "keep", "keep NAME PROBE [ARGS]", 2, -1,
      [&r](Context& ctx, const ScriptArgs& a) {
        std::string error;
        const auto value = r.read(ctx, ScriptArgs(a.begin() + 1, a.end()), error);
        if (!value) return ScriptOutcome::failure(error);
        ctx.kept[a[0]] = *value;
        return ScriptOutcome::success();
      },
      [&r](const ScriptArgs& a) { return r.checkProbe(ScriptArgs(a.begin() + 1, a.end())); });
  // Nothing is written when the probe cannot be read, as the command fails before it reaches the
  // output.
  r.addCommand(
      "show", "show PROBE [ARGS]", 1, -1,
      [&r](Context& ctx, const ScriptArgs& a) {
        std::string error;
        const auto value = r.read(ctx, a, error);
        if (!value) return ScriptOutcome::failure(error);
        std::string what;
        // Joins the words with single spaces, so `show store coins` prints a line such as `store
        // coins = 5`.
        for (const auto& w : a)
          what += (what.empty() ? "" : " ") + w;
        ctx.out << what << " = " << *value << "\n";
        return ScriptOutcome::success();
      },
      [&r](const ScriptArgs& a) { return r.checkProbe(a); });
}

// Checks the number of words for each verb, since the command's own limits of 2 to 3 fit them all:
// delete takes just a key, the set verbs a key and a value. The numbers parsed here are thrown
// away.
std::string storeProblem(const ScriptArgs& a) {
  const std::string& verb = a[0];
  if (verb == "delete") return a.size() == 2 ? "" : "store delete needs KEY";
  if (verb != "set-int" && verb != "set-float" && verb != "set-string")
    return "unknown store verb '" + verb + "'";
  if (a.size() != 3) return "store " + verb + " needs KEY VALUE";
  int32_t i = 0;
  if (verb == "set-int" && !parseNumber(a[2], i)) return "not a 32-bit integer: " + a[2];
  // The store keeps finite numbers only: nan or inf would come back as something else.
  float f = 0;
  if (verb == "set-float" && !parseNumberIn(a[2], std::numeric_limits<float>::lowest(),
                                            std::numeric_limits<float>::max(), f))
    return "not a finite number: " + a[2];
  return "";
}

// Registers `store` twice: as a command that writes or deletes a key, and as a probe that reads
// one.
void addStoreCommands(ScriptRunner& r) {
  r.addCommand(
      "store", "store set-int|set-float|set-string KEY VALUE | store delete KEY", 2, 3,
      [](Context& ctx, const ScriptArgs& a) {
        auto& s = engine::settings(ctx.engine);
        const std::string& verb = a[0];
        if (verb == "delete") {
          s.deleteKey(a[1]);
        } else if (verb == "set-int") {
          int32_t v = 0;
          parseNumber(a[2], v);
          s.setInt(a[1], v);
        } else if (verb == "set-float") {
          float v = 0;
          parseNumber(a[2], v);
          s.setFloat(a[1], v);
        } else {
          // Reached by whichever verb is left over. It counts on storeProblem having refused
          // everything but set-string by then.
          s.setString(a[1], a[2]);
        }
        return ScriptOutcome::success();
      },
      storeProblem);
  r.addProbe("store", "store KEY", 1,
             [](Context& ctx, const ScriptArgs& a, std::string&) { return storeValue(ctx, a[0]); });
}

void addSceneCommands(ScriptRunner& r) {
  r.addCommand(
      "scene", "scene load NUMBER | scene add NAME", 2, 2,
      [](Context& ctx, const ScriptArgs& a) {
        auto& scenes = ctx.engine.scenes();
        int n = 0;
        // For `load`, the scene is asked for only if the number parses; any other verb is taken as
        // `add` and uses the word as a name. On failure the command returns before it runs a
        // frame.
        const bool ok = a[0] == "load" ? parseNumber(a[1], n) && scenes.load(n) : scenes.add(a[1]);
        if (!ok) return ScriptOutcome::failure("no scene " + a[1]);
        ctx.frame();  // the load completes at the start of the next frame
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        // Looks at the form of the words alone. Whether the scene exists comes out when the
        // command runs.
        int n = 0;
        if (a[0] == "load") return parseNumber(a[1], n) ? "" : "scene load needs a number";
        return a[0] == "add" ? "" : "unknown scene verb '" + a[0] + "'";
      });
  r.addProbe("scene", "scene", 0, [](Context& ctx, const ScriptArgs&, std::string&) {
    return std::optional<std::string>(std::to_string(ctx.engine.scenes().activeNumber()));
  });
  r.addProbe("scene-loaded", "scene-loaded NAME", 1,
             [](Context& ctx, const ScriptArgs& a, std::string&) {
               return std::optional<std::string>(boolText(ctx.engine.scenes().isLoaded(a[0])));
             });
}

void addObjectProbes(ScriptRunner& r) {
  r.addProbe(
      "active", "active OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const auto* o = ctx.engine.findAny(a[0]);
        // A missing object is an error here, so a wrong name is not mistaken for an inactive
        // object. To ask whether an object is there at all, `exists` answers "false" instead.
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        return boolText(o->activeInHierarchy());
      });
  r.addProbe("exists", "exists OBJECT", 1, [](Context& ctx, const ScriptArgs& a, std::string&) {
    return std::optional<std::string>(boolText(ctx.engine.findAny(a[0]) != nullptr));
  });
  r.addProbe(
      "children", "children OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const auto* o = ctx.engine.findAny(a[0]);
        // As with `active`, a missing object is an error and so differs from one with no children,
        // which reads as 0.
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        return std::to_string(o->childCount());
      });
}

// Three of these probes read the clock as it stands; the fourth subtracts a value saved earlier by
// `keep`.
void addClockProbes(ScriptRunner& r) {
  r.addProbe("timescale", "timescale", 0, [](Context& ctx, const ScriptArgs&, std::string&) {
    return std::optional<std::string>(formatNumber(ctx.engine.clock().timeScale()));
  });
  r.addProbe("game-time", "game-time", 0, [](Context& ctx, const ScriptArgs&, std::string&) {
    return std::optional<std::string>(formatNumber(ctx.engine.clock().gameTime()));
  });
  r.addProbe("real-time", "real-time", 0, [](Context& ctx, const ScriptArgs&, std::string&) {
    return std::optional<std::string>(formatNumber(ctx.engine.clock().realTime()));
  });
  // How long something took: game seconds since `keep NAME game-time`.
  r.addProbe(
      "game-time-since", "game-time-since NAME", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        const auto it = ctx.kept.find(a[0]);
        double then = 0;
        // `keep` can save any probe's text, so a name that holds something other than a number
        // gets the same error as an unknown name.
        if (it == ctx.kept.end() || !parseNumber(it->second, then)) {
          error = "no game time kept as " + a[0];
          return std::nullopt;
        }
        // With 12.5 kept and the game time now at 20, the answer is 7.5.
        return formatNumber(ctx.engine.clock().gameTime() - then);
      });
}

// Neither log probe sets an error; one answers with a count, the other with true or false.
void addLogProbes(ScriptRunner& r) {
  r.addProbe("log-count", "log-count LINE", 1, [](Context& ctx, const ScriptArgs& a, std::string&) {
    return std::optional<std::string>(std::to_string(ctx.engine.log().count(a[0])));
  });
  r.addProbe("logged", "logged FRAGMENT", 1, [](Context& ctx, const ScriptArgs& a, std::string&) {
    return std::optional<std::string>(boolText(ctx.engine.log().mentions(a[0])));
  });
}

}  // namespace

// The names `timescale`, `store` and `scene` are each registered both as a command and as a probe,
// so the runner has to keep the two kinds apart.
void addBuiltinCommands(ScriptRunner& runner) {
  addTimeCommands(runner);
  addCheckCommands(runner);
  addStoreCommands(runner);
  addSceneCommands(runner);
  addObjectProbes(runner);
  addClockProbes(runner);
  addLogProbes(runner);
}

}  // namespace app
