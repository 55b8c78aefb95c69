/*
 * Turns bindings files into Bindings and back. Loading goes through readJson and then parse, which
 * either returns a complete set or throws BindingsError, so a half-read file never reaches the
 * caller. The default file must be loaded first, because the player's file is read over it and may
 * name just the actions it already has. For a remap, namesOf and fromNames convert the set to
 * input names and back, and saveBindings writes the file that loadPlayerBindings reads.
 */
#include "engine/render/Bindings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ShortText.h"
#include "engine/render/InputNames.h"

namespace engine {
namespace {

using nlohmann::json;
using std::filesystem::path;

constexpr std::string_view kSteerAxisAction = "steer";

// A problem may echo a name of any length from the file; the line stays readable.
constexpr size_t kProblemBytes = 300;

// Only the problem is shortened; file and place stay whole so the entry can be found. Being
// [[noreturn]], it lets callers carry on below a check as if it had passed.
[[noreturn]] void fail(const path& file, const std::string& place, const std::string& problem) {
  throw BindingsError(file.string() + ": " + place + ": " + shortened(problem, kProblemBytes));
}

// Brings both kinds of failure, an unreadable file and bad content, to BindingsError, the one type
// loadPlayerBindings catches.
json readJson(const path& file) {
  try {
    return parseJsonText(readFileWhole(file, kTextFileLimit), file.string()).root;
  } catch (const FileReadError& e) {
    throw BindingsError(e.what());
  } catch (const ContentError& e) {
    // The wording this file has always given for a syntax error.
    const bool syntax = e.place().starts_with("line ");
    fail(file, e.place().empty() ? "file" : e.place(), syntax ? "not JSON" : e.problem());
  }
}

// The range is tested on the double, before narrowing, so a value too large for a float is refused
// rather than converted.
float number(const path& file, const json& value, const std::string& place, float min, float max) {
  if (!value.is_number()) fail(file, place, "must be a number");
  const auto v = value.get<double>();
  if (v < min || v > max)
    fail(file, place, "must be within " + std::to_string(min) + " .. " + std::to_string(max));
  return static_cast<float>(v);
}

std::vector<std::string> names(const path& file, const json& value, const std::string& place) {
  if (!value.is_array()) fail(file, place, "must be a list of names");
  std::vector<std::string> out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string())
      fail(file, place + "[" + std::to_string(i) + "]", "must be a name in quotes");
    out.push_back(value[i].get<std::string>());
  }
  return out;
}

SDL_Scancode parseKey(const path& file, const std::string& name, const std::string& place) {
  const SDL_Scancode code = scancodeFromName(name);
  if (code == SDL_SCANCODE_UNKNOWN) fail(file, place, "unknown key \"" + name + "\"");
  return code;
}

// The flag in the result tells padName which SDL enum the code belongs to. The two enums share
// numbers, so the code alone would be ambiguous.
PadInput parsePad(const path& file, const std::string& name, const std::string& place,
                  bool stickOnly) {
  const SDL_GameControllerAxis axis = padAxisFromName(name);
  const bool stick = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY ||
                     axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  // Comes before the button lookup, so with stickOnly set a trigger or a valid button name also
  // ends here.
  if (stickOnly && !stick)
    fail(file, place, "\"" + name + "\" is not a stick axis (leftx, lefty, rightx, righty)");
  if (axis != SDL_CONTROLLER_AXIS_INVALID) return {true, axis};
  const SDL_GameControllerButton button = padButtonFromName(name);
  if (button == SDL_CONTROLLER_BUTTON_INVALID)
    fail(file, place, "unknown gamepad input \"" + name + "\"");
  return {false, button};
}

// Reads a bindings document over `base` (null for the defaults, which must set everything).
Bindings parse(const path& file, const json& doc, const Bindings* base) {
  if (!doc.is_object()) fail(file, "file", "must be an object of settings");
  // Starting from a copy means settings and actions the document leaves out keep their base
  // values.
  Bindings out = base != nullptr ? *base : Bindings{};
  std::set<std::string, std::less<>> known;
  // Gathered from both maps, so an action that defaults to the gamepad alone can still be given a
  // key.
  if (base != nullptr) {
    for (const auto& [action, list] : base->keys)
      known.insert(action);
    for (const auto& [action, list] : base->gamepad)
      known.insert(action);
  }
  // The default file defines the action names, so with no base any name is accepted.
  const auto checkAction = [&](const std::string& action, const std::string& place) {
    if (base != nullptr && !known.contains(action)) fail(file, place, "unknown action");
  };
  for (const auto& [key, value] : doc.items()) {
    if (key == "keyboardSteerSensitivity") {
      out.keyboardSteerSensitivity = number(file, value, key, 0.1f, 100);
    } else if (key == "keyboardSteerCentring") {
      out.keyboardSteerCentring = number(file, value, key, 0.1f, 100);
    } else if (key == "padSteerSensitivity") {
      out.padSteerSensitivity = number(file, value, key, 0.1f, 10);
    } else if (key == "stickDeadZone") {
      out.stickDeadZone = number(file, value, key, 0, 0.9f);
    } else if (key == "keys") {
      if (!value.is_object()) fail(file, key, "must map actions to lists of keys");
      for (const auto& [action, list] : value.items()) {
        const std::string place = "keys." + action;
        checkAction(action, place);
        if (action == kSteerAxisAction)
          fail(file, place, "keys steer through steerLeft and steerRight");
        std::vector<SDL_Scancode> codes;
        const auto keyNames = names(file, list, place);
        for (size_t i = 0; i < keyNames.size(); ++i)
          codes.push_back(parseKey(file, keyNames[i], place + "[" + std::to_string(i) + "]"));
        // The list replaces the base's and is not added to it: where the default has two keys, a
        // file naming one leaves one, and [] leaves none.
        out.keys[action] = codes;
      }
    } else if (key == "gamepad") {
      if (!value.is_object()) fail(file, key, "must map actions to lists of gamepad inputs");
      for (const auto& [action, list] : value.items()) {
        const std::string place = "gamepad." + action;
        checkAction(action, place);
        std::vector<PadInput> inputs;
        const auto padNames = names(file, list, place);
        for (size_t i = 0; i < padNames.size(); ++i)
          inputs.push_back(parsePad(file, padNames[i], place + "[" + std::to_string(i) + "]",
                                    action == kSteerAxisAction));
        out.gamepad[action] = inputs;
      }
    } else {
      fail(file, key, "unknown setting");
    }
  }
  if (base == nullptr)
    for (const char* required : {"keyboardSteerSensitivity", "keyboardSteerCentring",
                                 "stickDeadZone", "padSteerSensitivity", "keys", "gamepad"})
      if (!doc.contains(required)) fail(file, required, "missing");
  return out;
}

std::string padName(const PadInput& p) {
  return p.axis ? padAxisName(static_cast<SDL_GameControllerAxis>(p.code))
                : padButtonName(static_cast<SDL_GameControllerButton>(p.code));
}

}  // namespace

Bindings loadDefaultBindings(const path& file) {
  return parse(file, readJson(file), nullptr);
}

PlayerBindings loadPlayerBindings(const Bindings& defaults, const path& file) {
  std::error_code ec;
  // The error_code overload keeps exists from throwing; a path that cannot be examined counts as
  // absent and reports no problem.
  if (!std::filesystem::exists(file, ec)) return {defaults, ""};
  try {
    // All or nothing: one bad entry drops the player's whole file, because parse throws before its
    // result is used.
    return {parse(file, readJson(file), &defaults), ""};
  } catch (const BindingsError& e) {
    return {defaults, std::string(e.what()) + "; using the default bindings"};
  }
}

// stickDeadZone and keyboardSteerCentring are not carried; fromNames takes them from its base.
BindingNames namesOf(const Bindings& bindings) {
  BindingNames out;
  out.keyboardSteerSensitivity = bindings.keyboardSteerSensitivity;
  out.padSteerSensitivity = bindings.padSteerSensitivity;
  for (const auto& [action, codes] : bindings.keys)
    for (const SDL_Scancode c : codes)
      out.keys[action].push_back(scancodeName(c));
  for (const auto& [action, inputs] : bindings.gamepad)
    for (const PadInput& p : inputs)
      out.pad[action].push_back(padName(p));
  // The loops above make an entry only when they push a name. These add the actions with empty
  // lists, which would otherwise vanish in fromNames, be missing from the saved file and get their
  // default inputs back at the next start.
  for (const auto& [action, codes] : bindings.keys)
    out.keys.try_emplace(action);
  for (const auto& [action, inputs] : bindings.gamepad)
    out.pad.try_emplace(action);
  return out;
}

// Writes error only for an unknown name, a later one replacing an earlier, so it must come in
// empty if the caller is to tell success by it.
Bindings fromNames(const BindingNames& names, const Bindings& base, std::string& error) {
  Bindings out = base;
  out.keys.clear();
  out.gamepad.clear();
  out.keyboardSteerSensitivity = names.keyboardSteerSensitivity;
  out.padSteerSensitivity = names.padSteerSensitivity;
  for (const auto& [action, list] : names.keys) {
    // Made before the loop, so an action whose names are all unknown still has an entry, with an
    // empty list.
    auto& codes = out.keys[action];
    for (const std::string& n : list) {
      const SDL_Scancode code = scancodeFromName(n);
      if (code == SDL_SCANCODE_UNKNOWN)
        error = "unknown key \"" + n + "\"";
      else
        codes.push_back(code);
    }
  }
  for (const auto& [action, list] : names.pad) {
    auto& inputs = out.gamepad[action];
    for (const std::string& n : list) {
      const auto axis = padAxisFromName(n);
      const auto button = padButtonFromName(n);
      if (axis != SDL_CONTROLLER_AXIS_INVALID)
        inputs.push_back({true, axis});
      else if (button != SDL_CONTROLLER_BUTTON_INVALID)
        inputs.push_back({false, button});
      else
        error = "unknown gamepad input \"" + n + "\"";
    }
  }
  return out;
}

bool saveBindings(const Bindings& bindings, const path& file, std::string& error) {
  json doc = {{"keyboardSteerSensitivity", bindings.keyboardSteerSensitivity},
              {"keyboardSteerCentring", bindings.keyboardSteerCentring},
              {"stickDeadZone", bindings.stickDeadZone},
              {"padSteerSensitivity", bindings.padSteerSensitivity},
              {"keys", json::object()},
              {"gamepad", json::object()}};
  for (const auto& [action, codes] : bindings.keys) {
    json list = json::array();
    for (const SDL_Scancode c : codes)
      list.push_back(scancodeName(c));
    doc["keys"][action] = list;
  }
  for (const auto& [action, inputs] : bindings.gamepad) {
    json list = json::array();
    for (const PadInput& p : inputs)
      list.push_back(padName(p));
    doc["gamepad"][action] = list;
  }
  // The result is not tested here: if the directory is still missing, opening the temporary file
  // fails and that is reported below.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Placed beside the target so the rename stays within one file system, which replacing in one
  // step requires.
  path temp = file;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << doc.dump(2) << "\n";
    // Pushes the buffered bytes out so that a failed write, such as on a full disk, shows in the
    // test below. The block then closes the stream before the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot replace " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

// XDG_CONFIG_HOME counts only when absolute; an empty or relative value falls through to HOME, and
// without HOME the path starts at the working directory.
std::filesystem::path configDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && path(xdg).is_absolute()) return path(xdg) / "route62";
  const char* home = std::getenv("HOME");
  return (home != nullptr ? path(home) : path(".")) / ".config" / "route62";
}

}  // namespace engine
