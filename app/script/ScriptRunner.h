#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script/ScriptParser.h"
#include "engine/core/Engine.h"

namespace app {

using ScriptArgs = std::vector<std::string>;

// What a command reports: success, or a failure with the reason.
struct ScriptOutcome {
  bool ok = true;
  std::string message;
  static ScriptOutcome success() { return {}; }
  static ScriptOutcome failure(std::string why) { return {false, std::move(why)}; }
};

// Runs a parsed script against an engine, one line after another; a command that advances time
// runs the engine's frames itself. The first failing line ends the run.
class ScriptRunner {
 public:
  // Runs one frame of the given length: the engine's own frame unless a face (the desktop) sets
  // one that wraps it.
  using FrameRunner = std::function<void(engine::Engine&, float seconds)>;

  struct Context {
    engine::Engine& engine;
    float frameSeconds = 1.0f / 60.0f;
    std::ostream& out;
    // Values kept with `keep NAME ...`, compared against as $NAME.
    std::map<std::string, std::string> kept;
    FrameRunner runFrame;
    // Runs one frame of the running frame length.
    void frame() {
      if (runFrame)
        runFrame(engine, frameSeconds);
      else
        engine.frame(frameSeconds);
    }
  };

  using Command = std::function<ScriptOutcome(Context&, const ScriptArgs&)>;
  // Checks a line's words before anything runs: the problem, or "" when they are fine. A handler
  // runs only with words its validator passed.
  using Validator = std::function<std::string(const ScriptArgs&)>;
  // A probe reads a value as text; it returns nullopt and sets `error` when it cannot.
  using Probe =
      std::function<std::optional<std::string>(Context&, const ScriptArgs&, std::string& error)>;

  // `usage` is shown in errors and in the list of commands; argument counts are checked before
  // the handler runs (maxArgs -1: any number).
  void addCommand(const std::string& name, std::string usage, int minArgs, int maxArgs,
                  Command handler, Validator validate = {});
  void addProbe(const std::string& name, std::string usage, int args, Probe handler,
                Validator validate = {});
  // A command this face cannot run: a script that uses it is invalid, with `why` as the reason.
  void addUnavailable(const std::string& name, std::string usage, std::string why);
  bool hasCommand(const std::string& name) const { return commands_.contains(name); }
  void setFrameRunner(FrameRunner runner) { frameRunner_ = std::move(runner); }

  // Exit codes of a run.
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kInvalid = 2;

  // Prints failures as "<file>:<line>: <reason>" and a closing line "<n> passed, <m> failed".
  int run(const ParsedScript& script, const std::string& fileName, engine::Engine& engine,
          std::ostream& out);

  // The checks shared by `expect` and `wait until`: PROBE ARGS... OP VALUE.
  struct Check {
    std::string probe;
    ScriptArgs probeArgs;
    std::string op;
    std::string expected;
  };
  std::optional<Check> parseCheck(const ScriptArgs& words, std::string& error) const;
  // True when the check holds; `actual` gets the probe's value (or its error).
  bool evaluate(Context& ctx, const Check& check, std::string& actual) const;
  static std::string describe(const Check& check);
  // What is wrong with a probe given as PROBE ARGS... (unknown, its words); "" when nothing.
  std::string checkProbe(const ScriptArgs& words) const;
  // Reads a probe given as PROBE ARGS...; nullopt with `error` set when it cannot.
  std::optional<std::string> read(Context& ctx, const ScriptArgs& words, std::string& error) const;

  std::vector<std::string> usages() const;

 private:
  struct CommandEntry {
    std::string usage;
    int minArgs;
    int maxArgs;
    Command handler;
    Validator validate;
    std::string unavailable;  // why it cannot run here; empty when it can
  };
  struct ProbeEntry {
    std::string usage;
    int args;
    Probe handler;
    Validator validate;
  };
  std::map<std::string, CommandEntry> commands_;
  std::map<std::string, ProbeEntry> probes_;
  FrameRunner frameRunner_;
};

// Compares two values with a script operator (== != < <= > >= contains). Both sides are compared
// as numbers when both read as numbers, else as texts.
std::optional<bool> compareValues(const std::string& actual, const std::string& op,
                                  const std::string& expected);

}  // namespace app
