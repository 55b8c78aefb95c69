#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// The analytics events a mode logs at each moment of a level; an empty text logs nothing.
struct ModeEvents {
  std::string start;
  std::string restart;
  std::string complete;
  std::string fail;
  bool operator==(const ModeEvents&) const = default;
};

// What opens a mode in the menu.
struct ModeUnlock {
  enum class Kind {
    always,    // open from the first run
    progress,  // opened by another mode's progress, announced on the report
    timed,     // opened when the countdown on its card ends
  };
  Kind kind = Kind::always;
  // progress only: the mode opens once mode `byMode`'s unlocked-level count reaches `count`; the
  // report of a level with index `announcedAfterLevel` announces it with `announcement`.
  int byMode = 0;
  int count = 0;
  int announcedAfterLevel = 0;
  std::string announcement;
  int announcementId = 0;         // stored as "UnlockedModeTemp" for the announcement's play button
  std::optional<int> playsLevel;  // the level that button starts; none: the stored level stays
  bool operator==(const ModeUnlock&) const = default;
};

// The Next button of a won level moves the stored level on while it is at most `advancesUpTo`;
// past it the button replays the level, or goes to the menu when `homePastIt`.
struct NextRule {
  int advancesUpTo = 0;
  bool homePastIt = false;
  bool operator==(const NextRule&) const = default;
};

// Everything that differs between the game's modes. The mode number is the index in the table.
struct ModeInfo {
  std::string name;          // for messages
  bool freeRoaming = false;  // pickup and drop spots instead of legs, one level, no level numbers
  int levelCount = 0;        // levels the mode's level file holds
  bool moreLevelsAllowed = false;  // `levelCount` is the least; further levels change nothing
  std::string levelName;           // "{n}" stands for the level number; empty: left as it is
  ModeUnlock unlock;
  bool guidesLegs = false;        // each leg's stop is routed to and shown by the leg set-up
  bool startButtonWaits = false;  // the first leg waits for the player's start button
  bool showsTimer = false;  // leg set-up shows the timer, coin counter, speed limit, brake failure
  std::string environment;  // environment scene added by name; empty: built in the gameplay scene
  std::optional<int> routeSet;   // the minimap route set it uses; none: the configured one
  bool dropHidesRoutes = false;  // a free-roaming drop hides the route set
  bool hidesDestinationImage = false;
  ModeEvents events;
  std::optional<NextRule> next;     // none: Next leaves the stored level as it is
  std::optional<int> progressUpTo;  // the report stores progress for levels up to this; none: never
  bool oneParkingLeg = false;       // every level is one leg ending at a parking finish
  bool licenseRenewal = false;      // its drives earn license grades; a win shows the license
  bool asksForLicense = false;      // Next asks for license grades; renewals count as its progress
  // Trailers are towed to drop zones, detached there for their reward and parked again; elsewhere
  // a coupling or a filled zone ends a leg or the level.
  bool detachesAtDropZones = false;
  bool operator==(const ModeInfo&) const = default;
};

// The modes of the game, in mode-number order. Each engine holds one as a service: the game's
// set-up provides the table read from content/modes.json; an engine given none has no modes, and
// every number reads as a mode with nothing set.
class ModeTable {
 public:
  ModeTable() = default;  // no modes
  explicit ModeTable(engine::Engine& /*engine*/) {}
  explicit ModeTable(std::vector<ModeInfo> modes);

  int count() const { return static_cast<int>(modes_.size()); }
  bool contains(int mode) const { return mode >= 0 && mode < count(); }
  // A number outside the table (a damaged store) reads as a mode with nothing set.
  const ModeInfo& operator[](int mode) const;
  const std::vector<ModeInfo>& all() const { return modes_; }
  // The levels a mode can play: its level file's count once the content has set it (more than
  // `levelCount` where `moreLevelsAllowed`), else `levelCount`; 0 outside the table.
  int levelsOf(int mode) const;
  void setLevelsHeld(int mode, int count);

  // The modes that play a role of their own; -1 when none does.
  int licenseRenewalMode() const;
  int licenseAskingMode() const;
  // The mode whose unlock announcement carries this id; -1 when none.
  int announcedBy(int announcementId) const;

 private:
  std::vector<ModeInfo> modes_;
  std::vector<int> held_;  // by mode; 0: not set
};

// The running engine's table.
const ModeTable& modeTable();
inline const ModeInfo& modeInfo(int mode) {
  return modeTable()[mode];
}

}  // namespace game
