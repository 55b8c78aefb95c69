#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {
class Parking;
class TrailerAttachController;
class TrailerStatusHandler;
}  // namespace game

namespace app {

// Plays the running level of the loaded gameplay scene to its end, pressing only what a player
// would: OK on each objective, the engine start, the seat belt, the doors at each stop (open, and
// close once the exchange is done), the drive button after a refreshment break, the pay button of
// a toll booth or a station. The driving itself is the autopilot's. It runs the engine's frames
// itself, with a fixed step.
class LevelPlayer {
 public:
  struct Settings {
    float step = 1.0f / 30;              // seconds per frame
    std::optional<uint64_t> frameLimit;  // stop after this many frames
    double progressEvery = 5;            // seconds of the run between progress reports
    bool awaitReport = false;            // after a win, wait for the cash report
  };
  // Where the player has got to.
  struct Progress {
    int leg = 0;        // from 1
    int legs = 0;       // legs of the level; in free drive and city tour, pickups and drops
    std::string doing;  // "driving to Stop_J_A", "at the stop Stop_J_A", ...
    std::optional<float> metresToGo;  // while driving
  };
  enum class Outcome {
    Won,
    Failed,   // the level's fail panel came up; `text` is its reason
    Stuck,    // something a player waits for never came; `text` says what, on which leg
    Stopped,  // the frame limit was reached first
  };
  struct Result {
    Outcome outcome = Outcome::Stuck;
    std::string text;
    Progress last;                   // where it was when it ended
    double gameSeconds = 0;          // game time the play took
    uint64_t frames = 0;             // frames it ran
    bool speedingFined = false;      // a speed camera fined the bus while it drove
    std::optional<int> reportTotal;  // the report's total, when the report was waited for
    int deliveries = 0;              // trailers taken to their zones and let go there
    int deliveryCoins = 0;           // what their deliveries paid
  };
  using ProgressFn = std::function<void(const Progress&)>;

  explicit LevelPlayer(engine::Engine& engine);
  LevelPlayer(engine::Engine& engine, Settings settings, ProgressFn progress = {});

  Result play();

 private:
  // Each returns false once the play has ended; `end_` then says how.
  bool frame();
  bool runFor(double seconds);
  // Runs frames until `done` or `seconds` have passed.
  bool runUntil(const std::function<bool()>& done, double seconds);
  // The same, but the play is stuck when `done` never came.
  bool waitUntil(const std::function<bool()>& done, double seconds, const std::string& what);
  // Runs frames until the named button can be pressed and presses it.
  bool press(const char* path, double seconds, const std::string& what);
  bool pressIfShown(const char* path);
  // A priced panel on screen (toll, fine, refuel) is answered as a player would: with coins when
  // the pay button takes them, else by watching a video. True while one is being dealt with.
  bool answerPricedPanel();
  bool adOnScreen() const;
  bool playLegs();
  bool playFreeMode();
  bool startLeg(bool objective);
  struct Drive {
    float radius = 0;          // metres that count as there (0: the autopilot's own)
    bool passThrough = false;  // the bus need not slow down to stand there
    bool wholeRig = false;     // a zone the towed trailer fills: the whole rig stops in it
  };
  bool driveTo(engine::SceneObject& target);
  bool driveTo(engine::SceneObject& target, Drive how);
  bool driveTo(engine::Vec3 goal, const std::string& name, Drive how);
  // Tows the trailer into a zone along its long axis, from the end nearer the bus, and stops
  // with the rig in it.
  bool towInto(engine::SceneObject& zone);
  // The bus tows a trailer now.
  bool towing() const;
  // Lines the bus up ahead of a trailer's coupling zone and backs it in; the game's cut-scene
  // then takes it onto the coupling. Done once the bus is the player's again.
  bool couple(const game::TrailerAttachController& zone);
  // City tour: couples each trailer, tows it into its zone, lets it go and closes the dialogue.
  bool deliverTrailers(const std::vector<game::TrailerStatusHandler*>& trailers);
  // On a coin-collection level: picks up the coins that lie on the way to `target`, nearest
  // first.
  bool collectCoinsTowards(const engine::SceneObject& target);
  bool serveStop(const game::Parking& stop);
  bool serveStation();
  bool stuck(const std::string& what);
  void finish(Outcome outcome, std::string text = {});
  void doing(std::string what, std::optional<float> metres = std::nullopt);

  engine::Engine& engine_;
  Settings settings_;
  ProgressFn progress_;
  Progress now_;
  std::optional<Result> end_;
  bool speedingFined_ = false;
  int deliveries_ = 0;
  int deliveryCoins_ = 0;
  bool freeMode_ = false;
  bool levelOver_ = false;  // won: frames go on only for what follows
  uint64_t frames_ = 0;
  uint64_t lastReportFrame_ = 0;
};

const char* describe(LevelPlayer::Outcome outcome);

}  // namespace app
