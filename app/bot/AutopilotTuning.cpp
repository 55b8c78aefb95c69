/*
 * Turns a tuning file into the numbers the bots drive by and keeps them as one service per engine.
 * Loading starts from the built-in values, then hands each of four sections to its own reader,
 * which overwrites its share of a single tuning object. Driving, giving way and most of towing all
 * land in the same autopilot settings. Installing replaces the engine's copy, and the level player
 * looks that copy up when a drive, a tow or a coupling begins.
 */
#include "app/bot/AutopilotTuning.h"

#include "engine/content/ContentNode.h"

namespace app {

namespace {

using engine::ContentNode;

constexpr float kMostKmh = 200;
constexpr float kMostMetres = 500;
constexpr float kMostSeconds = 600;

// Leaves `wholeRig` at its default, since LevelPlayer::driveTo sets it for each drive.
void readDriving(const ContentNode& n, Autopilot::Settings& s) {
  s.cruiseKmh = n.number("cruiseKmh", 1, kMostKmh);
  s.bendKmh = n.number("bendKmh", 1, kMostKmh);
  s.lookAhead = n.number("lookAhead", 0.5f, kMostMetres);
  s.arriveRadius = n.number("arriveRadius", 0.1f, kMostMetres);
  s.arriveKmh = n.number("arriveKmh", 0.1f, kMostKmh);
  s.brakeDecel = n.number("brakeDecel", 0.1f, 20);
  s.stuckSeconds = n.number("stuckSeconds", 1, kMostSeconds);
  s.blockedSeconds = n.number("blockedSeconds", 0.1f, kMostSeconds);
  s.backUpSeconds = n.number("backUpSeconds", 0.1f, kMostSeconds);
  s.replanSeconds = n.number("replanSeconds", 0.1f, kMostSeconds);
  s.turnRoundAngle = n.number("turnRoundAngle", 1, 180);
  s.turnRadius = n.number("turnRadius", 1, kMostMetres);
  s.edgeAhead = n.number("edgeAhead", 0, kMostMetres);
  // Equal speeds pass: with a cruise of 32, a bend speed of 32 is accepted and 33 is not.
  if (s.bendKmh > s.cruiseKmh) n.field("bendKmh").fail("should not be above 'cruiseKmh'");
  n.finish();
}

void readGiveWay(const ContentNode& n, Autopilot::Settings& s) {
  s.giveWayAhead = n.number("ahead", 0, kMostMetres);
  s.giveWayClearance = n.number("clearance", 0, kMostMetres);
  s.giveWayStandoff = n.number("standoff", 0, kMostMetres);
  s.giveWaySeconds = n.number("seconds", 0, kMostSeconds);
  s.movingSpeed = n.number("movingSpeed", 0, 100);
  n.finish();
}

void readTowing(const ContentNode& n, AutopilotTuning& t) {
  Autopilot::Settings& s = t.driving;
  s.towCruiseKmh = n.number("cruiseKmh", 1, kMostKmh);
  s.towBendKmh = n.number("bendKmh", 1, kMostKmh);
  s.towCornerWidening = n.number("cornerWidening", 0, 20);
  s.towLookAhead = n.number("lookAhead", 0.5f, kMostMetres);
  // Kept outside the autopilot's settings because LevelPlayer::towInto uses it, adding it to half
  // the zone's longer side: 8 m and 6 m put the run-in point 14 m from the middle.
  t.zoneRunIn = n.number("zoneRunIn", 0, kMostMetres);
  if (s.towBendKmh > s.towCruiseKmh) n.field("bendKmh").fail("should not be above 'cruiseKmh'");
  n.finish();
}

void readReversing(const ContentNode& n, AutopilotTuning& t) {
  t.reversing.steerGain = n.number("steerGain", 0.1f, 10);
  t.reversing.slowWithin = n.number("slowWithin", 0, kMostMetres);
  t.reversing.slowKmh = n.number("slowKmh", 0.1f, kMostKmh);
  t.reversing.slowThrottle = n.number("slowThrottle", 0, 1);
  t.reversing.maxKmh = n.number("maxKmh", 0.5f, kMostKmh);
  t.reversing.lookBack = n.number("lookBack", 0, kMostMetres);
  t.reversing.pullAngle = n.number("pullAngle", 1, 180);
  t.reversing.alignedAngle = n.number("alignedAngle", 0, 180);
  t.reversing.pullKmh = n.number("pullKmh", 0.5f, kMostKmh);
  // Stricter than the speed checks: equal angles are refused too.
  if (t.reversing.alignedAngle >= t.reversing.pullAngle)
    n.field("alignedAngle").fail("should be below 'pullAngle'");
  n.finish();
}

}  // namespace

AutopilotTuning AutopilotTuning::load(const std::filesystem::path& file) {
  const ContentNode n = ContentNode::load(file);
  AutopilotTuning t;
  readDriving(n.child("driving"), t.driving);
  readGiveWay(n.child("giveWay"), t.driving);
  readTowing(n.child("towing"), t);
  readReversing(n.child("reversing"), t);
  n.finish();
  return t;
}

// The file is read in full before the assignment, so a load that throws leaves the engine's
// present tuning untouched.
void AutopilotTuning::install(engine::Engine& engine, const std::filesystem::path& contentDir) {
  engine.service<AutopilotTuning>() = load(contentDir / kFileName);
}

const AutopilotTuning& AutopilotTuning::of(engine::Engine& engine) {
  return engine.service<AutopilotTuning>();
}

}  // namespace app
