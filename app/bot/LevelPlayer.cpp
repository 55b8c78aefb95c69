#include "app/bot/LevelPlayer.h"

#include <memory>
#include <sstream>
#include <utility>

#include "app/bot/Autopilot.h"
#include "app/bot/AutopilotTuning.h"
#include "app/bot/Reverser.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/bus/BusManager.h"
#include "game/bus/PlayerVehicleController.h"
#include "game/bus/StationController.h"
#include "game/bus/TrailerStatusHandler.h"
#include "game/level/AddCoin.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/DropPointHandler.h"
#include "game/passengers/Parking.h"
#include "game/passengers/TrailerAttachController.h"
#include "game/scenes/HudPaths.h"
#include "game/services/CSUtility.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace app {

namespace {
// How long a player waits for each thing before giving up on it, in seconds.
constexpr double kSceneStart = 10;
constexpr double kObjective = 15;
constexpr double kLegDrive = 240;
constexpr double kArrival = 3;       // the bus glides onto the stop, the screen fades
constexpr float kZoneRadius = 0.8f;  // metres from a zone's middle that count as in it
constexpr double kDoorsOpen = 10;
constexpr double kExchange = 60;  // passengers on and off, until the doors can close
constexpr double kRefreshment = 30;
constexpr double kRefuel = 8;
constexpr double kStationPayPopup = 5;
constexpr double kStationWork = 15;
constexpr double kVideo = 10;  // a rewarded video, start to close
constexpr double kNextLeg = 15;
constexpr double kLevelEnd = 10;
constexpr double kFreeModeEnd = 4;
constexpr double kReport = 15;
constexpr double kAfterStart = 0.3;  // the engine start and belt buttons come up
constexpr double kRaceGo = 0.5;      // past the countdown's "GO"
constexpr double kAfterFreeStop = 2;
constexpr double kCutScene = 60;     // the longest a cut-scene may hide the bus
constexpr float kCoinRadius = 1.2f;  // metres from a coin's middle: well inside its volume
constexpr float kCoinDetour = 1.5f;  // a coin this much longer a way than going straight is off it
constexpr float kRigRadius = 2;      // metres from a zone's middle to the rig's: the rig is in it
constexpr float kZoneRunInRadius = 4;  // metres: the way into a zone is passed through
constexpr double kBackingIn = 40;      // from the line-up to the coupling zone
constexpr double kZoneFill = 15;       // the trailer in its zone until the detach button comes up
constexpr double kDialogue = 5;

game::GameplayController* gameplay() {
  return game::GameplayController::instance.get();
}
game::LevelController* level() {
  return game::LevelController::instance.get();
}
}  // namespace

const char* describe(LevelPlayer::Outcome outcome) {
  switch (outcome) {
    case LevelPlayer::Outcome::Won:
      return "won";
    case LevelPlayer::Outcome::Failed:
      return "failed";
    case LevelPlayer::Outcome::Stuck:
      return "stuck";
    case LevelPlayer::Outcome::Stopped:
      return "stopped";
  }
  return "?";
}

LevelPlayer::LevelPlayer(engine::Engine& engine) : LevelPlayer(engine, Settings{}) {}

LevelPlayer::LevelPlayer(engine::Engine& engine, Settings settings, ProgressFn progress)
    : engine_(engine), settings_(settings), progress_(std::move(progress)) {}

LevelPlayer::Result LevelPlayer::play() {
  const double startTime = engine_.clock().gameTime();
  end_.reset();
  levelOver_ = false;
  speedingFined_ = false;
  deliveries_ = deliveryCoins_ = 0;
  frames_ = lastReportFrame_ = 0;
  now_ = Progress{};
  doing("waiting for the level to start");
  if (waitUntil([] { return gameplay() != nullptr && level() != nullptr; }, kSceneStart,
                "a running level in the loaded scene")) {
    // Free-roaming modes go from pickup to drop with no legs.
    freeMode_ = game::modeInfo(gameplay()->currentMode).freeRoaming;
    freeMode_ ? playFreeMode() : playLegs();
  }
  if (!end_) stuck("the level's end");
  // A license renewal ends with the license's picture and no report.
  if (end_->outcome == Outcome::Won && settings_.awaitReport &&
      !game::modeInfo(gameplay()->currentMode).licenseRenewal) {
    // The win screen hands over to the report, which credits the coins.
    Result won = *end_;
    end_.reset();
    levelOver_ = true;
    doing("waiting for the report");
    if (waitUntil([this] { return engine_.find(game::hud::kComplete) != nullptr; }, kReport,
                  "the report"))
      won.reportTotal = gameplay()->totalCashEarned;
    end_ = won;
  }
  Result r = *end_;
  r.last = now_;
  r.gameSeconds = engine_.clock().gameTime() - startTime;
  r.frames = frames_;
  r.speedingFined = speedingFined_;
  r.deliveries = deliveries_;
  r.deliveryCoins = deliveryCoins_;
  return r;
}

bool LevelPlayer::frame() {
  if (end_) return false;
  if (settings_.frameLimit && frames_ >= *settings_.frameLimit) {
    finish(Outcome::Stopped, "after " + std::to_string(frames_) + " frames");
    return false;
  }
  engine_.frame(settings_.step);
  ++frames_;
  if (progress_ &&
      static_cast<double>(frames_ - lastReportFrame_) * settings_.step >= settings_.progressEvery) {
    lastReportFrame_ = frames_;
    progress_(now_);
  }
  const auto* gc = gameplay();
  if (gc != nullptr && gc->levelCompleted && !levelOver_) {
    if (engine_.find(game::hud::kFail) != nullptr) {
      finish(Outcome::Failed, gc->failTxt ? gc->failTxt->text : "");
    } else if (!freeMode_) {
      finish(Outcome::Won);
    }
  }
  return !end_;
}

bool LevelPlayer::runFor(double seconds) {
  for (double t = 0; t < seconds; t += settings_.step)
    if (!frame()) return false;
  return true;
}

bool LevelPlayer::runUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds && !done(); t += settings_.step)
    if (!frame()) return false;
  return true;
}

bool LevelPlayer::waitUntil(const std::function<bool()>& done, double seconds,
                            const std::string& what) {
  if (!runUntil(done, seconds)) return false;
  if (done()) return true;
  std::ostringstream s;
  s << "waited " << seconds << " s for " << what;
  return stuck(s.str());
}

bool LevelPlayer::press(const char* path, double seconds, const std::string& what) {
  bool pressed = false;
  return waitUntil([&] { return pressed || (pressed = pressIfShown(path)); }, seconds, what);
}

bool LevelPlayer::pressIfShown(const char* path) {
  auto* o = engine_.find(path);
  auto* b = o != nullptr ? o->getComponent<engine::Button>() : nullptr;
  return b != nullptr && b->click();
}

bool LevelPlayer::adOnScreen() const {
  const game::CSUtility* ads = game::CSUtility::Instance();
  return ads != nullptr && (ads->AdShowingAtTheMoment || ads->isShowingOpenAd);
}

bool LevelPlayer::answerPricedPanel() {
  if (adOnScreen()) return true;  // the video pays once it closes
  const auto* gc = gameplay();
  const bool coinsForFine = gc != nullptr && game::Wallet::balance() >= gc->challanAmount;
  const bool coinsForFuel = gc != nullptr && game::Wallet::balance() >= gc->fuelPrice;
  if (engine_.find(game::hud::kChallan) != nullptr)
    return coinsForFine ? pressIfShown(game::hud::kChallanPay)
                        : pressIfShown(game::hud::kChallanVideo);
  if (engine_.find(game::hud::kRefuel) != nullptr)
    return coinsForFuel ? pressIfShown(game::hud::kRefuelPay)
                        : pressIfShown(game::hud::kRefuelVideo);
  return pressIfShown(game::hud::kTollPay) || pressIfShown(game::hud::kTollVideo);
}

bool LevelPlayer::stuck(const std::string& what) {
  if (end_) return false;
  std::ostringstream s;
  if (now_.legs > 0) s << "leg " << now_.leg << "/" << now_.legs << ", ";
  s << now_.doing << ": " << what;
  finish(Outcome::Stuck, s.str());
  return false;
}

void LevelPlayer::finish(Outcome outcome, std::string text) {
  Result result;
  result.outcome = outcome;
  result.text = std::move(text);
  end_ = std::move(result);
}

void LevelPlayer::doing(std::string what, std::optional<float> metres) {
  now_.doing = std::move(what);
  now_.metresToGo = metres;
}

bool LevelPlayer::startLeg(bool objective) {
  if (objective) {
    doing("reading the objective");
    if (!press(game::hud::kObjectiveOk, kObjective, "the objective's OK button")) return false;
  }
  return runFor(kAfterStart);
}

bool LevelPlayer::playLegs() {
  auto& lc = *level();
  now_.legs = static_cast<int>(lc.innerLevel.size());
  for (size_t i = 0; i < lc.innerLevel.size(); ++i) {
    now_.leg = static_cast<int>(i) + 1;
    if (lc.innerLevelIndex != static_cast<int>(i))
      return stuck("the level went on to leg " + std::to_string(lc.innerLevelIndex + 1));
    if (!startLeg(!lc.innerLevel[i].objectiveText.empty())) return false;
    if (lc.isRace) {
      doing("waiting for the race to start");
      if (!runFor(lc.countDown + kRaceGo)) return false;  // the bus is held until "GO"
    }
    pressIfShown(game::hud::kStartEngine);
    // A careful driver is belted before moving off: check posts fine an open belt.
    if (const auto* belt = game::BusManager::instance.get(); belt && !belt->isSeatBeltOn)
      pressIfShown(game::hud::kSeatBeltButton);
    engine::SceneObject* target = lc.innerLevel[i].parking.get();
    if (target == nullptr) return stuck("the leg has no destination");
    // A zone fills while the bus (or the trailer it tows) stands in it: stop at its middle.
    const bool zone = target->getComponent<game::DropPointHandler>() != nullptr;
    if (lc.coinCollection && !collectCoinsTowards(*target)) return false;
    if (const auto* coupling = target->getComponent<game::TrailerAttachController>()) {
      if (!couple(*coupling)) return false;
    } else if (zone && towing()) {
      if (!towInto(*target)) return false;
    } else if (!driveTo(*target, {.radius = zone ? kZoneRadius : 0})) {
      return false;
    }
    // A race ends at its finish line, which is no stop.
    if (const auto* stop = target->getComponent<game::Parking>(); stop && !serveStop(*stop))
      return false;
    if (target->getComponent<game::StationController>() != nullptr && !serveStation()) return false;
    // The stop hands over to the next leg (or ends the level) once its doors have closed.
    // The next pass checks that the level moved on by exactly one leg.
    doing("waiting for the next leg");
    if (!runUntil([&] { return lc.innerLevelIndex != static_cast<int>(i); }, kNextLeg))
      return false;
  }
  doing("waiting for the level's end");
  return waitUntil([] { return false; }, kLevelEnd, "the level's end after its last leg");
}

bool LevelPlayer::playFreeMode() {
  auto& lc = *level();
  engine::SceneObject* pickups = lc.allPickUpPoints.get();
  engine::SceneObject* drops = lc.allDropOffPoints.get();
  if (pickups == nullptr || drops == nullptr) return stuck("the level has no pickups");
  // Two pickups, each driven to its drop spot, end with the win screen.
  constexpr size_t kPairs = 2;
  if (pickups->childCount() < kPairs || drops->childCount() < kPairs)
    return stuck("the level has fewer than two pickups");
  const auto trailers = lc.object().getComponentsInChildren<game::TrailerStatusHandler>();
  // Each trailer is two legs: the coupling and the tow.
  now_.legs = static_cast<int>(2 * (kPairs + trailers.size()));
  now_.leg = 1;
  if (!startLeg(true)) return false;
  if (!pressIfShown(game::hud::kStartEngine)) return stuck("no engine start button");
  if (!deliverTrailers(trailers)) return false;
  for (size_t k = 0; k < kPairs; ++k) {
    for (engine::SceneObject* spot : {&pickups->child(k), &drops->child(k)}) {
      const auto* stop = spot->getComponent<game::Parking>();
      if (stop == nullptr) return stuck(spot->name() + " is no stop");
      if (!driveTo(*spot) || !serveStop(*stop) || !runFor(kAfterFreeStop)) return false;
      ++now_.leg;
    }
  }
  now_.leg = now_.legs;
  doing("waiting for the win screen");
  if (!waitUntil(
          [this] {
            return engine_.find(game::hud::kWin) != nullptr ||
                   engine_.find(game::hud::kComplete) != nullptr;
          },
          kFreeModeEnd, "the win screen after the last drop"))
    return false;
  finish(Outcome::Won);
  return false;
}

bool LevelPlayer::collectCoinsTowards(const engine::SceneObject& target) {
  const auto ground = [](engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
  };
  const engine::Vec3 goal = target.transform().position();
  for (;;) {
    auto* bus = playerBus(engine_);
    if (bus == nullptr) return stuck("no player bus");
    const engine::Vec3 here = bus->transform().position();
    engine::SceneObject* next = nullptr;
    float nearest = 1e30f;
    for (auto* coin : level()->object().getComponentsInChildren<game::AddCoin>()) {
      const engine::Vec3 at = coin->transform().position();
      const float d = ground(here, at);
      // On the way: no more than a bend or two longer than the straight line there.
      const bool onTheWay = d + ground(at, goal) <= kCoinDetour * ground(here, goal);
      if (coin->once || !onTheWay || d >= nearest) continue;
      next = &coin->object();
      nearest = d;
    }
    if (next == nullptr) return true;
    const engine::ObjectHandle coin = *next;
    if (!driveTo(*next, {.radius = kCoinRadius, .passThrough = true})) return false;
    // A coin is gone at the end of the frame it is taken in; one that stays was missed.
    if (!runFor(settings_.step)) return false;
    if (coin && !coin->getComponent<game::AddCoin>()->once)
      return stuck("drove to " + coin->name() + " but did not pick it up");
  }
}

bool LevelPlayer::driveTo(engine::SceneObject& target) {
  return driveTo(target, Drive{});
}

bool LevelPlayer::driveTo(engine::SceneObject& target, Drive how) {
  return driveTo(target.transform().position(), target.name(), how);
}

bool LevelPlayer::driveTo(engine::Vec3 goal, const std::string& name, Drive how) {
  auto* bus = playerBus(engine_);
  if (bus == nullptr) return stuck("no player bus");
  const std::string where = "driving to " + name;
  Autopilot::Settings pilotSettings = AutopilotTuning::of(engine_).driving;
  if (how.radius > 0) pilotSettings.arriveRadius = how.radius;
  if (how.passThrough) pilotSettings.arriveKmh = pilotSettings.cruiseKmh;
  pilotSettings.wholeRig = how.wholeRig;
  auto pilot = std::make_unique<Autopilot>(engine_, *bus, goal, pilotSettings);
  for (double t = 0; t < kLegDrive; t += settings_.step) {
    // A cut-scene takes the bus off the road for a while; the drive goes on after it.
    if (!bus->object().activeInHierarchy()) {
      doing("watching a cut-scene");
      if (!waitUntil([bus] { return bus->object().activeInHierarchy(); }, kCutScene,
                     "the bus back after a cut-scene"))
        return false;
      pilot = std::make_unique<Autopilot>(engine_, *bus, goal, pilotSettings);
      doing(where);
    }
    doing(where, pilot->distance());
    const auto state = pilot->step();
    // A toll booth, a fine or an empty tank stops the bus: answered as a player would, and the
    // drive goes on.
    if (state != Autopilot::State::Driving && answerPricedPanel()) {
      if (!frame()) return false;
      continue;
    }
    // A station's bay takes the bus in (engine off, pay popup up): the drive ends there.
    if (state != Autopilot::State::Driving && engine_.find(game::hud::kStationPay)) return true;
    if (state == Autopilot::State::Arrived || state == Autopilot::State::NoControl) return true;
    if (state != Autopilot::State::Driving) {
      std::ostringstream s;
      s << "the autopilot: " << Autopilot::describe(state) << ", " << pilot->distance()
        << " m to go";
      return stuck(s.str());
    }
    if (engine_.find(game::hud::kSpeedIcon) != nullptr) speedingFined_ = true;
    if (!frame()) return false;
  }
  std::ostringstream s;
  s << "not there after " << kLegDrive << " s, " << pilot->distance() << " m to go";
  return stuck(s.str());
}

bool LevelPlayer::towing() const {
  const auto* gc = gameplay();
  const auto* record =
      gc != nullptr && gc->bus ? gc->bus->getComponent<game::PlayerVehicleController>() : nullptr;
  return record != nullptr && record->trailer;
}

bool LevelPlayer::towInto(engine::SceneObject& zone) {
  auto* bus = playerBus(engine_);
  if (bus == nullptr) return stuck("no player bus");
  const engine::Transform& at = zone.transform();
  engine::Vec3 half{0, 0, 0};
  if (const auto* box = zone.getComponent<engine::BoxCollider>()) half = box->size() * 0.5f;
  engine::Vec3 axis = half.x > half.z ? at.right() : at.forward();
  axis.y = 0;
  axis = glm::normalize(axis);
  const float runIn = std::max(half.x, half.z) + AutopilotTuning::of(engine_).zoneRunIn;
  // In from the end the bus reaches sooner.
  const auto way = [&](engine::Vec3 to) {
    engine::NavPath path;
    const bool found =
        engine_.service<engine::NavMesh>().calculatePath(bus->transform().position(), to, path);
    return found ? path.length() : 1e30f;
  };
  if (way(at.position() - axis * runIn) < way(at.position() + axis * runIn)) axis = -axis;
  if (!driveTo(at.position() + axis * runIn, "the way into " + zone.name(),
               {.radius = kZoneRunInRadius, .passThrough = true}))
    return false;
  return driveTo(zone, {.radius = kRigRadius, .wholeRig = true});
}

bool LevelPlayer::couple(const game::TrailerAttachController& zone) {
  // Read before any frame runs: the zone stands still.
  const engine::Vec3 spot = zone.transform().position();
  const engine::Vec3 facing = zone.transform().forward();
  const std::string name =
      zone.object().parent() != nullptr ? zone.object().parent()->name() : zone.object().name();
  // The bus faces the way the zone does once coupled: it lines up ahead of the zone that way.
  engine::SceneObject* lineUp = zone.object().findChild("LineUp");
  if (lineUp == nullptr) return stuck(name + " has no line-up place");
  if (!driveTo(*lineUp)) return false;
  auto* bus = playerBus(engine_);
  if (bus == nullptr) return stuck("no player bus");
  doing("backing onto " + name);
  // The game takes the bus as it enters the zone: the cut-scene moves it onto the coupling.
  const auto held = [bus] {
    const auto* body = bus->object().getComponent<engine::RigidBody>();
    return !bus->canControl() || (body != nullptr && body->isKinematic());
  };
  {
    Reverser reverser(*bus, spot, AutopilotTuning::of(engine_).reversing, facing);
    bool taken = false;
    if (!waitUntil(
            [&] {
              const auto state = reverser.step();
              taken = state == Reverser::State::Taken;
              return state != Reverser::State::Reversing;
            },
            kBackingIn, "the bus backed into the coupling zone"))
      return false;
    if (!taken) return stuck("backed up to the coupling zone, but no cut-scene took the bus");
  }
  doing("watching the coupling");
  return waitUntil([&] { return !held(); }, kCutScene, "the bus back after the coupling");
}

bool LevelPlayer::deliverTrailers(const std::vector<game::TrailerStatusHandler*>& trailers) {
  for (game::TrailerStatusHandler* trailer : trailers) {
    const engine::ObjectHandle handle = trailer->object();
    const std::string name = trailer->object().name();
    engine::SceneObject* spot = trailer->parkSpot.get();
    const engine::ObjectHandle drop = trailer->destinationPosition;
    const auto* zone =
        spot != nullptr ? spot->getComponentInChildren<game::TrailerAttachController>() : nullptr;
    if (zone == nullptr || !drop) return stuck(name + " has no coupling zone or destination");
    if (!couple(*zone)) return false;
    if (!handle || !trailer->isGettingDelivered || !drop)
      return stuck("the cut-scene ended without coupling " + name);
    ++now_.leg;
    if (!towInto(*drop)) return false;
    doing("waiting for " + name + " to fill " + drop->name());
    const int32_t before = game::Wallet::balance();
    if (!press(game::hud::kDetachTrailerButton, kZoneFill, "the detach button")) return false;
    deliveries_ += 1;
    deliveryCoins_ += game::Wallet::balance() - before;
    doing("closing the delivery dialogue");
    if (!press(game::hud::kDeliveryClose, kDialogue, "the delivery dialogue's close button"))
      return false;
    ++now_.leg;
    if (!runFor(kAfterFreeStop)) return false;
  }
  return true;
}

bool LevelPlayer::serveStop(const game::Parking& stop) {
  doing("at the stop " + stop.object().name());
  if (!runFor(kArrival)) return false;
  if (stop.isRefreshment) {
    doing("on a refreshment break");
    return press(game::hud::kRefreshmentDrive, kRefreshment, "the refreshment's drive button");
  }
  if (stop.isStart || stop.isEnd) {
    doing("opening the doors at " + stop.object().name());
    if (!press(game::hud::kOpenDoors, kDoorsOpen, "the open-doors button")) return false;
    doing("passengers getting on and off at " + stop.object().name());
    return press(game::hud::kOpenDoors, kExchange, "the doors to close");  // shown again: close
  }
  if (stop.isFuel) {
    doing("refuelling");
    return runFor(kRefuel);
  }
  return true;
}

bool LevelPlayer::serveStation() {
  // The bay parks the bus; pay in the popup and wait for the work to finish.
  doing("at the station");
  if (!runFor(kArrival)) return false;
  // Without the coins a player takes the video.
  bool answered = false;
  if (!waitUntil(
          [this, &answered] {
            return answered || (answered = pressIfShown(game::hud::kStationPayButton) ||
                                           pressIfShown(game::hud::kStationVideo));
          },
          kStationPayPopup, "the station's pay or video button"))
    return false;
  // Done when its message comes up; the drive that follows tells if it was not.
  doing("waiting for the station's work");
  return runUntil([this] { return engine_.find(game::hud::kPositivePopup) != nullptr; },
                  kStationWork + kVideo);
}

}  // namespace app
