/*
 * Holds the tables of commands and probes and runs parsed scripts against them. A run has two
 * passes: the first checks all lines against the command table and executes nothing, the second
 * calls the handlers in order and stops at the first failure. Checks are built by parseCheck and
 * then passed to evaluate, which reads the probe and hands the two texts to compareValues. The
 * context made for a run carries kept values from one handler to the next.
 */
#include "app/script/ScriptRunner.h"

#include "app/TextNumbers.h"

#include <cmath>
#include <set>

namespace app {
namespace {

std::optional<double> asNumber(const std::string& text) {
  double v = 0;
  if (!parseNumber(text, v)) return std::nullopt;
  return v;
}

// parseCheck accepts just these, so an operator added to compareValues must be listed here as
// well.
const std::set<std::string>& operators() {
  static const std::set<std::string> ops{"==", "!=", "<", "<=", ">", ">=", "contains"};
  return ops;
}

}  // namespace

std::optional<bool> compareValues(const std::string& actual, const std::string& op,
                                  const std::string& expected) {
  // Tested before the number parse, so it works on the text even for numbers: "120" contains "2".
  if (op == "contains") return actual.find(expected) != std::string::npos;
  const auto a = asNumber(actual);
  const auto e = asNumber(expected);
  if (a && e) {
    // Floats come back from the store as written; a small tolerance absorbs printing.
    const double tol = 1e-6 * std::max({1.0, std::abs(*a), std::abs(*e)});
    // The tolerance grows with the larger side and is at least 1e-6; at 1000000 it is 1. Values
    // within it count as equal, so `<` and `>` are false for them while `<=` and `>=` are true.
    if (op == "==") return std::abs(*a - *e) <= tol;
    if (op == "!=") return std::abs(*a - *e) > tol;
    if (op == "<") return *a < *e - tol;
    if (op == "<=") return *a <= *e + tol;
    if (op == ">") return *a > *e + tol;
    if (op == ">=") return *a >= *e - tol;
    return std::nullopt;
  }
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == "<") return actual < expected;
  if (op == "<=") return actual <= expected;
  if (op == ">") return actual > expected;
  if (op == ">=") return actual >= expected;
  return std::nullopt;
}

void ScriptRunner::addCommand(const std::string& name, std::string usage, int minArgs, int maxArgs,
                              Command handler, Validator validate) {
  // Registering a name again replaces the earlier entry.
  commands_[name] =
      CommandEntry{std::move(usage), minArgs, maxArgs, std::move(handler), std::move(validate), {}};
}

void ScriptRunner::addUnavailable(const std::string& name, std::string usage, std::string why) {
  // The empty handler is not reached from run, because a non-empty reason makes the first pass
  // reject the line before it looks at arguments.
  commands_[name] = CommandEntry{std::move(usage), 0, -1, {}, {}, std::move(why)};
}

void ScriptRunner::addProbe(const std::string& name, std::string usage, int args, Probe handler,
                            Validator validate) {
  probes_[name] = ProbeEntry{std::move(usage), args, std::move(handler), std::move(validate)};
}

std::vector<std::string> ScriptRunner::usages() const {
  std::vector<std::string> out;
  // Both tables are sorted maps, so the list comes out by name, commands first, with unavailable
  // ones included.
  for (const auto& [name, c] : commands_)
    out.push_back(c.usage);
  for (const auto& [name, p] : probes_)
    out.push_back("probe: " + p.usage);
  return out;
}

std::optional<ScriptRunner::Check> ScriptRunner::parseCheck(const ScriptArgs& words,
                                                            std::string& error) const {
  if (words.empty()) {
    error = "a check needs: PROBE [ARGS] OP VALUE";
    return std::nullopt;
  }
  auto it = probes_.find(words[0]);
  if (it == probes_.end()) {
    error = "unknown probe '" + words[0] + "'";
    return std::nullopt;
  }
  // The probe's name, its arguments, then operator and value: a probe with one argument needs 1 +
  // 1 + 2 = 4 words. The exact count is what makes the slicing from the end below valid.
  const size_t need = 1 + static_cast<size_t>(it->second.args) + 2;
  if (words.size() != need) {
    error = "the check reads: " + it->second.usage + " OP VALUE";
    return std::nullopt;
  }
  Check c{words[0], ScriptArgs(words.begin() + 1, words.end() - 2), words[need - 2],
          words[need - 1]};
  if (!operators().contains(c.op)) {
    error = "unknown operator '" + c.op + "' (== != < <= > >= contains)";
    return std::nullopt;
  }
  if (it->second.validate) error = it->second.validate(c.probeArgs);
  // Without a validator nothing has written to error, so the caller must pass it in empty or a
  // good check is refused.
  if (!error.empty()) return std::nullopt;
  return c;
}

bool ScriptRunner::evaluate(Context& ctx, const Check& check, std::string& actual) const {
  std::string error;
  // at() throws on an unknown name, so the check should come from parseCheck.
  const auto value = probes_.at(check.probe).handler(ctx, check.probeArgs, error);
  if (!value) {
    actual = error;
    return false;
  }
  actual = *value;
  std::string expected = check.expected;
  // A lone "$" is compared as plain text. The lookup happens here and not in parseCheck because
  // the value is kept while the script runs.
  if (expected.size() > 1 && expected[0] == '$') {
    auto it = ctx.kept.find(expected.substr(1));
    if (it == ctx.kept.end()) {
      actual = "nothing kept as " + expected;
      return false;
    }
    expected = it->second;
  }
  // Without a result from the comparison the check counts as not holding.
  return compareValues(*value, check.op, expected).value_or(false);
}

std::string ScriptRunner::checkProbe(const ScriptArgs& words) const {
  auto it = words.empty() ? probes_.end() : probes_.find(words[0]);
  if (it == probes_.end())
    return words.empty() ? "a probe is missing" : "unknown probe '" + words[0] + "'";
  // Unlike parseCheck, this takes no operator or value, so one argument means exactly two words.
  if (words.size() != 1 + static_cast<size_t>(it->second.args))
    return "the probe reads: " + it->second.usage;
  return it->second.validate ? it->second.validate(ScriptArgs(words.begin() + 1, words.end())) : "";
}

std::optional<std::string> ScriptRunner::read(Context& ctx, const ScriptArgs& words,
                                              std::string& error) const {
  // Checking again on each read clears an old error and makes the at() below certain to find the
  // probe.
  error = checkProbe(words);
  if (!error.empty()) return std::nullopt;
  return probes_.at(words[0]).handler(ctx, ScriptArgs(words.begin() + 1, words.end()), error);
}

std::string ScriptRunner::describe(const Check& check) {
  std::string s = check.probe;
  for (const auto& a : check.probeArgs)
    s += " " + a;
  return s + " " + check.op + " " + check.expected;
}

int ScriptRunner::run(const ParsedScript& script, const std::string& fileName,
                      engine::Engine& engine, std::ostream& out) {
  // Syntax errors end the run first, since the lines that did parse are just a part of the script.
  if (!script.errors.empty()) {
    for (const auto& e : script.errors)
      out << fileName << ":" << e.line << ": " << e.message << "\n";
    return kInvalid;
  }
  // Every line is checked before anything runs, so a typo never costs a long run.
  bool valid = true;
  for (const auto& line : script.lines) {
    // words[0] exists because the parser leaves out lines without words.
    auto it = commands_.find(line.words[0]);
    if (it == commands_.end()) {
      out << fileName << ":" << line.number << ": unknown command '" << line.words[0] << "'\n";
      valid = false;
      continue;
    }
    if (!it->second.unavailable.empty()) {
      out << fileName << ":" << line.number << ": " << line.words[0] << " "
          << it->second.unavailable << "\n";
      valid = false;
      continue;
    }
    // The command's own name is not counted as an argument.
    const int n = static_cast<int>(line.words.size()) - 1;
    if (n < it->second.minArgs || (it->second.maxArgs >= 0 && n > it->second.maxArgs)) {
      out << fileName << ":" << line.number << ": usage: " << it->second.usage << "\n";
      valid = false;
      continue;
    }
    // Runs after the count check, so a validator may index up to minArgs words but must test the
    // size for optional ones.
    if (!it->second.validate) continue;
    const std::string problem =
        it->second.validate(ScriptArgs(line.words.begin() + 1, line.words.end()));
    if (!problem.empty()) {
      out << fileName << ":" << line.number << ": " << problem << "\n";
      valid = false;
    }
  }
  if (!valid) return kInvalid;

  // Built anew for a run, so kept values do not carry over to the next one. It starts at 60 frames
  // a second and holds its own copy of the frame runner.
  Context ctx{engine, 1.0f / 60.0f, out, {}, frameRunner_};
  int passed = 0;
  for (const auto& line : script.lines) {
    const ScriptArgs args(line.words.begin() + 1, line.words.end());
    // The first pass has proved that the name exists and has a usable entry.
    const ScriptOutcome outcome = commands_.at(line.words[0]).handler(ctx, args);
    if (!outcome.ok) {
      out << fileName << ":" << line.number << ": " << outcome.message << "\n";
      out << passed << " passed, 1 failed\n";
      return kFailed;
    }
    // Counts script lines, not checks: if the third command fails, the summary reads "2 passed, 1
    // failed".
    ++passed;
  }
  out << passed << " passed, 0 failed\n";
  return kPassed;
}

}  // namespace app
