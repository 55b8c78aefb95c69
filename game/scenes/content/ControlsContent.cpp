/*
 * Builds the controls configuration from one JSON file and cross-checks its lists against each
 * other. The remappable actions come first, because the driving keys must be among them and the
 * kept actions must not; a set of action names carries that knowledge from loop to loop. The rest
 * is required texts, ranges for the steering steps and a list of window sizes.
 */
#include "game/scenes/content/ControlsContent.h"

#include <set>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {
namespace {

constexpr float kMostSensitive = 100;
constexpr int kLargestSide = 16384;

// The members are read in the order min, max, step, which is also the order of the struct's
// fields. Equal min and max pass, leaving a single value; min 2 with max 1 fails at "max".
SteppedSetting readStepped(const engine::ContentNode& node) {
  SteppedSetting s{node.number("min", 0.1f, kMostSensitive),
                   node.number("max", 0.1f, kMostSensitive),
                   node.number("step", 0.01f, kMostSensitive)};
  if (s.max < s.min) node.field("max").fail("is below min");
  node.finish();
  return s;
}

}  // namespace

ControlsConfig loadControls(const std::filesystem::path& file) {
  const auto root = engine::ContentNode::load(file);
  ControlsConfig c;
  std::set<std::string> seen;
  for (const auto& item : root.items("remappable")) {
    ActionLabel a{readName(item, "action"), readName(item, "label")};
    // insert() reports false when the action is already in the set, so testing and recording are
    // one step.
    if (!seen.insert(a.action).second) item.field("action").fail("is listed twice");
    item.finish();
    c.remappable.push_back(std::move(a));
  }
  // A driving key is given in the file by its action alone; its label stays empty until the loop
  // after this one.
  for (const auto& item : root.items("drivingKeys")) {
    const std::string action = item.asText();
    if (!seen.contains(action)) item.fail("is not one of the remappable actions");
    c.drivingKeys.push_back({action, ""});
  }
  // Copies each label from the remappable entry of the same action. A match is sure to exist,
  // since the loop above refused unknown actions and the remappable actions are unique.
  for (ActionLabel& d : c.drivingKeys)
    for (const ActionLabel& r : c.remappable)
      if (r.action == d.action) d.label = r.label;
  for (const auto& item : root.items("kept")) {
    ActionLabel a{readName(item, "action"), readName(item, "label")};
    // An action is either remappable or kept, not both.
    if (seen.contains(a.action)) item.field("action").fail("is also remappable");
    item.finish();
    c.kept.push_back(std::move(a));
  }
  c.cancelKey = readName(root, "cancelKey");
  c.cancelPad = readName(root, "cancelPad");
  c.keyboardSteer = readStepped(root.child("keyboardSteer"));
  c.padSteer = readStepped(root.child("padSteer"));
  c.hintSeconds = root.number("hintSeconds", 1, 600);
  const auto texts = root.child("texts");
  c.pressKey = readName(texts, "pressKey");
  c.pressPad = readName(texts, "pressPad");
  c.taken = readName(texts, "taken");
  c.reserved = readName(texts, "reserved");
  c.cancelled = readName(texts, "cancelled");
  c.saveFailed = readName(texts, "saveFailed");
  c.unbound = readName(texts, "unbound");
  c.waiting = readName(texts, "waiting");
  c.separator = readName(texts, "separator");
  texts.finish();
  const auto display = root.child("display");
  c.fullscreen = readName(display, "fullscreen");
  c.windowed = readName(display, "windowed");
  c.vsyncOn = readName(display, "vsyncOn");
  c.vsyncOff = readName(display, "vsyncOff");
  for (const auto& size : display.items("resolutions")) {
    const auto sides = size.asItems();
    // A size has to be exactly a pair before its sides are indexed, width first, each 1 to 16384.
    if (sides.size() != 2) size.fail("should be [width, height]");
    c.resolutions.emplace_back(sides[0].asInteger(1, kLargestSide),
                               sides[1].asInteger(1, kLargestSide));
  }
  if (c.resolutions.empty()) display.field("resolutions").fail("should list at least one size");
  display.finish();
  const auto shortNames = root.child("shortNames");
  // The keys of this object are not fixed: whatever names the file lists are taken over, each with
  // a text that may not be empty.
  for (const std::string& name : shortNames.keys())
    c.shortNames[name] = readName(shortNames, name);
  root.finish();
  return c;
}

}  // namespace game
