/*
 * Builds the mode table in two passes. loadModes first reads each item through readMode, which
 * hands the unlock and events blocks to helpers and reads the next rule itself. The second pass
 * checks what no single item can show: where an unlock points, how much it asks of that mode, and
 * that announcement numbers and the two licence roles are not shared. A mode's position in the
 * list is its number, so 'byMode' is an index into the same list.
 */
#include "game/scenes/content/ModeContent.h"

#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentNode.h"

namespace game {

using engine::ContentNode;

namespace {

constexpr int kMaxLevels = 1000;
constexpr int kMaxAnnouncementId = 100;
// The gameplay scene's minimap route sets: the city's and the hillway's.
constexpr int kRouteSets = 2;

ModeEvents readEvents(const ContentNode& n) {
  // Filled by position, so the four texts must stay in this order to land in the right members.
  ModeEvents e{n.text("start"), n.text("restart"), n.text("complete"), n.text("fail")};
  n.finish();
  return e;
}

// levelCount belongs to the mode being unlocked, not to the one that unlocks it, and bounds
// 'playsLevel'; readMode therefore reads it first. The always and timed kinds take no further
// fields.
ModeUnlock readUnlock(const ContentNode& n, int levelCount) {
  ModeUnlock u;
  const std::string kind = n.text("kind");
  if (kind == "always") {
    u.kind = ModeUnlock::Kind::always;
  } else if (kind == "timed") {
    u.kind = ModeUnlock::Kind::timed;
  } else if (kind == "progress") {
    u.kind = ModeUnlock::Kind::progress;
    u.byMode = n.integer("byMode", 0, kMaxLevels);  // checked against the table once it is read
    u.count = n.integer("count", 1, kMaxLevels);
    u.announcedAfterLevel = n.integer("announcedAfterLevel", 0, kMaxLevels - 1);
    u.announcement = n.text("announcement");
    if (u.announcement.empty()) n.fail("'announcement' may not be empty");
    u.announcementId = n.integer("announcementId", 1, kMaxAnnouncementId);
    // Optional and counted from zero: a mode of 10 levels takes 0 to 9.
    if (n.has("playsLevel")) u.playsLevel = n.integer("playsLevel", 0, levelCount - 1);
  } else {
    n.fail("'kind' should be always, progress or timed, not '" + kind + "'");
  }
  n.finish();
  return u;
}

ModeInfo readMode(const ContentNode& n) {
  ModeInfo m;
  m.name = n.text("name");
  if (m.name.empty()) n.fail("'name' may not be empty");
  m.freeRoaming = n.flag("freeRoaming");
  m.levelCount = n.integer("levelCount", 1, kMaxLevels);
  m.moreLevelsAllowed = n.flag("moreLevelsAllowed");
  if (m.freeRoaming && (m.levelCount != 1 || m.moreLevelsAllowed))
    n.fail("a free-roaming mode has exactly one level");
  m.levelName = n.text("levelName");
  m.unlock = readUnlock(n.child("unlock"), m.levelCount);
  m.guidesLegs = n.flag("guidesLegs");
  m.startButtonWaits = n.flag("startButtonWaits");
  m.showsTimer = n.flag("showsTimer");
  m.environment = n.text("environment");
  if (n.has("routeSet")) m.routeSet = n.integer("routeSet", 0, kRouteSets - 1);
  m.dropHidesRoutes = n.flag("dropHidesRoutes");
  m.hidesDestinationImage = n.flag("hidesDestinationImage");
  m.detachesAtDropZones = n.flag("detachesAtDropZones", false);
  m.events = readEvents(n.child("events"));
  if (const auto next = n.childIfPresent("next")) {
    // Next stores the level after the one won: the last level it may leave is one before the last.
    if (m.levelCount < 2) next->fail("a mode of one level has no next level to go on to");
    // With 10 levels, numbered 0 to 9, the bound is 8, since leaving 8 leads to the last one. The
    // check above comes first because a single level would make the bound -1.
    m.next = NextRule{next->integer("advancesUpTo", 0, m.levelCount - 2), next->flag("homePastIt")};
    next->finish();
  }
  if (n.has("progressUpTo")) m.progressUpTo = n.integer("progressUpTo", 0, kMaxLevels);
  m.oneParkingLeg = n.flag("oneParkingLeg");
  m.licenseRenewal = n.flag("licenseRenewal");
  m.asksForLicense = n.flag("asksForLicense");
  n.finish();
  return m;
}

// Exactly one mode plays each role the game asks for by name.
void checkRole(const ContentNode& root, const std::vector<ModeInfo>& modes, bool ModeInfo::*role,
               const char* field) {
  // The role is a pointer to member, so one loop serves both flags; no holder fails just as two
  // do.
  int holders = 0;
  for (const auto& m : modes)
    holders += m.*role ? 1 : 0;
  if (holders != 1)
    root.fail(std::string("exactly one mode should set '") + field + "', not " +
              std::to_string(holders));
}

}  // namespace

ModeTable loadModes(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  // Kept for the second pass, where nodes[i] gives the place in the file for an error in modes[i].
  const auto nodes = root.items("modes");
  if (nodes.empty()) root.fail("'modes' needs at least one mode");
  std::vector<ModeInfo> modes;
  for (const auto& n : nodes)
    modes.push_back(readMode(n));
  root.finish();

  std::set<int> announcements;
  for (size_t i = 0; i < modes.size(); ++i) {
    const ModeUnlock& u = modes[i].unlock;
    if (u.kind != ModeUnlock::Kind::progress) continue;
    const ContentNode unlock = nodes[i].child("unlock");
    // This test must stay ahead of the next one, which indexes the table with byMode. In a table
    // of 4 modes, 4 is refused, and so is 2 inside mode 2.
    if (u.byMode >= static_cast<int>(modes.size()) || u.byMode == static_cast<int>(i))
      unlock.fail("'byMode' should name another mode of the table, not " +
                  std::to_string(u.byMode));
    // Equality passes: if the other mode has 20 levels, a count of 20 is accepted and 21 is not.
    if (u.count > modes[static_cast<size_t>(u.byMode)].levelCount)
      unlock.fail("'count' " + std::to_string(u.count) + " is past the " +
                  std::to_string(modes[static_cast<size_t>(u.byMode)].levelCount) + " levels of " +
                  modes[static_cast<size_t>(u.byMode)].name);
    if (!announcements.insert(u.announcementId).second)
      unlock.fail("a second unlock with 'announcementId' " + std::to_string(u.announcementId));
  }
  checkRole(root, modes, &ModeInfo::licenseRenewal, "licenseRenewal");
  checkRole(root, modes, &ModeInfo::asksForLicense, "asksForLicense");
  return ModeTable(std::move(modes));
}

}  // namespace game
