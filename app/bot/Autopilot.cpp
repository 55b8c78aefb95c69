#include "app/bot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/Pedal.h"
#include "game/bus/KillNpc.h"
#include "game/bus/TrafficAI.h"
#include "game/bus/TrafficVehicle.h"

namespace app {
namespace {

using engine::Vec3;

using engine::flattened;

float flatDistance(Vec3 a, Vec3 b) {
  return glm::length(flattened(a - b));
}

// Signed angle in degrees from `forward` to `dir` about the up axis; positive turns right.
float headingError(Vec3 forward, Vec3 dir) {
  const Vec3 f = flattened(forward), d = flattened(dir);
  const float cross = d.x * f.z - d.z * f.x;
  return glm::degrees(std::atan2(cross, glm::dot(f, d)));
}

// The point of segment ab closest to p, as a parameter in [0, 1].
float closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = flattened(b - a);
  const float len2 = glm::dot(ab, ab);
  if (len2 < 1e-6f) return 0;
  return std::clamp(glm::dot(flattened(p - a), ab) / len2, 0.0f, 1.0f);
}

}  // namespace

engine::VehicleController* playerBus(engine::Engine& engine) {
  for (engine::SceneObject* o : engine.findAllWithTag("Player"))
    if (auto* v = o->getComponent<engine::VehicleController>()) return v;
  return nullptr;
}

Autopilot::Autopilot(engine::Engine& engine, engine::VehicleController& bus, Vec3 target)
    : Autopilot(engine, bus, target, Settings{}) {}

const engine::SceneObject* Autopilot::trailer() const {
  const engine::VehicleController* bus = bus_.get();
  if (bus == nullptr) return nullptr;
  for (const auto* point : bus->object().getComponentsInChildren<engine::CouplingPoint>())
    if (point->role() == engine::CouplingPoint::Role::Towing && point->coupled()) {
      // The trailer is the body that carries its coupling point.
      const engine::SceneObject* o = &point->partner()->object();
      while (o->parent() != nullptr && o->getComponent<engine::RigidBody>() == nullptr)
        o = o->parent();
      return o;
    }
  return nullptr;
}

Vec3 Autopilot::gauge() const {
  const Vec3 bus = bus_->transform().position();
  if (!settings_.wholeRig) return bus;
  const engine::SceneObject* towed = trailer();
  return towed != nullptr ? (bus + towed->transform().position()) * 0.5f : bus;
}

std::vector<Vec3> widenCorners(const std::vector<Vec3>& path, float metres) {
  std::vector<Vec3> wide = path;
  if (metres <= 0) return wide;
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    const Vec3 in = flattened(path[i] - path[i - 1]), out = flattened(path[i + 1] - path[i]);
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    const Vec3 a = glm::normalize(in), b = glm::normalize(out);
    // Away from the inside of the bend, more for a sharper one (full at a right angle).
    const Vec3 outward = a - b;
    const float turn = std::clamp(glm::length(outward) / std::sqrt(2.0f), 0.0f, 1.0f);
    if (turn < 1e-3f) continue;
    wide[i] = path[i] + glm::normalize(outward) * (metres * turn);
  }
  return wide;
}

Autopilot::Autopilot(engine::Engine& engine, engine::VehicleController& bus, Vec3 target,
                     Settings settings)
    : engine_(&engine),
      bus_(bus),
      gas_(bus.gasPedal()),
      brake_(bus.brakePedal()),
      target_(target),
      settings_(settings) {
  bus.setPedals(nullptr, nullptr);
  lastProgressTime_ = engine.clock().gameTime();
  lastSeen_ = lastProgressTime_;
  // The road users of the level: pedestrians and both kinds of traffic.
  auto watch = [this](engine::Component* c) {
    roadUsers_.push_back({&c->object(), c->object().transform().position(), {0, 0, 0}});
  };
  for (auto* c : engine.findObjectsOfType<game::KillNpc>())
    watch(c);
  for (auto* c : engine.findObjectsOfType<game::TrafficVehicle>())
    watch(c);
  for (auto* c : engine.findObjectsOfType<game::TrafficAI>())
    watch(c);
}

Autopilot::~Autopilot() {
  if (auto* bus = bus_.get()) {
    // The handbrake stays as it is: a bus left on a slope must not roll away.
    bus->setThrottleInput(0);
    bus->setBrakeInput(0);
    bus->setSteerInput(0);
    bus->setPedals(gas_.get(), brake_.get());
  }
}

const char* Autopilot::describe(State s) {
  switch (s) {
    case State::Driving:
      return "driving";
    case State::Arrived:
      return "arrived";
    case State::NoPath:
      return "no path on the navigation mesh";
    case State::Stuck:
      return "stuck";
    case State::EngineOff:
      return "the engine is off";
    case State::NoControl:
      return "the game holds the bus";
  }
  return "?";
}

float Autopilot::distance() const {
  return bus_ ? flatDistance(gauge(), target_) : 1e30f;
}

bool Autopilot::replan() {
  const Vec3 from = bus_->transform().position();
  lastPlan_ = engine_->clock().gameTime();
  if (!engine_->service<engine::NavMesh>().calculatePath(from, target_, plan_) ||
      plan_.corners.empty())
    return false;
  path_.assign(plan_.corners.begin(), plan_.corners.end());
  if (trailer() == nullptr) return true;
  path_ = widenCorners(path_, settings_.towCornerWidening);
  // The bus goes on past the target along the last stretch until the rig's middle is on it.
  if (settings_.wholeRig && path_.size() >= 2) {
    const Vec3 last = flattened(path_.back() - path_[path_.size() - 2]);
    const float past = flatDistance(from, gauge());
    if (glm::length(last) > 1e-3f) path_.push_back(path_.back() + glm::normalize(last) * past);
  }
  return true;
}

bool Autopilot::onGround(Vec3 p) const {
  const auto nearest = engine_->service<engine::NavMesh>().nearestPoint(p);
  return nearest && flatDistance(*nearest, p) < 1.0f;
}

Autopilot::PathSpot Autopilot::closestSpot(Vec3 from) const {
  PathSpot spot;
  float best = 1e30f;
  for (size_t i = 0; i + 1 < path_.size(); ++i) {
    const float u = closestOnSegment(from, path_[i], path_[i + 1]);
    const float d = flatDistance(from, path_[i] + (path_[i + 1] - path_[i]) * u);
    if (d < best) {
      best = d;
      spot = {i, u, path_[i] + (path_[i + 1] - path_[i]) * u};
    }
  }
  return spot;
}

Vec3 Autopilot::lookAheadPoint(Vec3 from, float ahead) const {
  if (path_.size() < 2) return path_.back();
  // Start from the closest point of the path, then walk `ahead` metres along it.
  const PathSpot spot = closestSpot(from);
  Vec3 p = spot.point;
  float left = ahead;
  for (size_t i = spot.segment; i + 1 < path_.size(); ++i) {
    const Vec3 next = path_[i + 1];
    const float len = flatDistance(p, next);
    if (len >= left) return p + (next - p) * (left / std::max(len, 1e-4f));
    left -= len;
    p = next;
  }
  return path_.back();
}

float Autopilot::remainingLength(Vec3 from) const {
  if (path_.size() < 2) return flatDistance(from, target_);
  const PathSpot spot = closestSpot(from);
  float total = flatDistance(spot.point, path_[spot.segment + 1]);
  for (size_t i = spot.segment + 1; i + 1 < path_.size(); ++i)
    total += flatDistance(path_[i], path_[i + 1]);
  return total;
}

void Autopilot::hold(float throttle, float brake, float steer) {
  auto* bus = bus_.get();
  // Held brakes at a standstill would back the bus up; the handbrake keeps it put instead.
  const bool standing = brake > 0 && bus->speed() < 1.5f;
  bus->setThrottleInput(throttle);
  bus->setBrakeInput(standing ? 0 : brake);
  bus->setHandbrakeInput(standing ? 1 : 0);
  bus->setSteerInput(steer);
}

bool Autopilot::backingUp(double now, float speed) {
  auto* bus = bus_.get();
  if (now < backUpUntil_) {
    // Held brakes at a standstill back the bus up.
    bus->setThrottleInput(0);
    bus->setHandbrakeInput(0);
    bus->setBrakeInput(1);
    bus->setSteerInput(lastSteer_ > 0 ? -1.0f : 1.0f);
    return true;
  }
  const bool pushing = bus->throttleInput() > 0.1f && speed < 1.0f;
  if (!pushing) {
    pushingSince_ = -1;
  } else if (pushingSince_ < 0) {
    pushingSince_ = now;
  } else if (now - pushingSince_ > settings_.blockedSeconds) {
    pushingSince_ = -1;
    backUpUntil_ = now + settings_.backUpSeconds;
    return backingUp(now, speed);
  }
  return false;
}

std::optional<float> Autopilot::alongPath(Vec3 from, Vec3 p, float within) const {
  if (path_.size() < 2) return std::nullopt;
  const PathSpot spot = closestSpot(from);
  float along = 0;
  Vec3 start = spot.point;
  for (size_t i = spot.segment; i + 1 < path_.size() && along <= within; ++i) {
    const Vec3 end = path_[i + 1];
    const float u = closestOnSegment(p, start, end);
    const Vec3 nearest = start + (end - start) * u;
    if (flatDistance(p, nearest) <= settings_.giveWayClearance) {
      const float at = along + flatDistance(start, nearest);
      if (at <= within && at > 0) return at;
    }
    along += flatDistance(start, end);
    start = end;
  }
  return std::nullopt;
}

float Autopilot::roadUserAhead(Vec3 from, float within, double now) {
  const float dt = static_cast<float>(now - lastSeen_);
  lastSeen_ = now;
  float nearest = 1e30f;
  for (RoadUser& user : roadUsers_) {
    if (!user.object || !user.object->activeInHierarchy()) continue;
    const Vec3 at = user.object->transform().position();
    if (dt > 0) user.velocity = flattened(at - user.last) / dt;
    user.last = at;
    if (glm::length(user.velocity) < settings_.movingSpeed) continue;
    for (float t = 0; t <= settings_.giveWaySeconds; t += 0.5f)
      if (const auto along = alongPath(from, at + user.velocity * t, within))
        nearest = std::min(nearest, *along);
  }
  return nearest;
}

Autopilot::State Autopilot::step() {
  auto* bus = bus_.get();
  if (bus == nullptr) return State::NoControl;
  const Vec3 pos = bus->transform().position();
  const float speed = bus->speed();
  const float d = flatDistance(gauge(), target_);
  if (d <= settings_.arriveRadius && speed <= settings_.arriveKmh) {
    hold(0, 1, 0);
    return State::Arrived;
  }
  if (!bus->canControl()) return State::NoControl;
  if (!bus->engineRunning()) return State::EngineOff;

  const double now = engine_->clock().gameTime();
  if ((path_.empty() || now - lastPlan_ >= settings_.replanSeconds) && !replan())
    return State::NoPath;

  const float remaining = remainingLength(pos);
  if (remaining < bestRemaining_ - 1.0f) {
    bestRemaining_ = remaining;
    lastProgressTime_ = now;
  } else if (now - lastProgressTime_ > settings_.stuckSeconds) {
    hold(0, 1, 0);
    return State::Stuck;
  }

  if (backingUp(now, speed)) return State::Driving;

  const bool tows = trailer() != nullptr;
  // Towing, it keeps closer to the (widened) path so the trailer's inside track clears corners.
  const float ahead = (tows ? settings_.towLookAhead : settings_.lookAhead) + speed / 3.6f * 0.4f;
  const Vec3 aim = lookAheadPoint(pos, ahead);
  const float error = headingError(bus->transform().forward(), aim - pos);
  const float towardAim =
      std::clamp(error / std::max(bus->settings().maxSteerAngle, 1.0f) * 1.5f, -1.0f, 1.0f);
  // Turning round (the way on far off the nose), the bus swings wide: it turns the way that has
  // ground for its circle, and where neither has (a yard's edge ahead) it backs up with the wheels
  // turned the other way, as in a three-point turn. A bus towing does neither.
  float steer = towardAim;
  if (std::abs(error) > settings_.turnRoundAngle && trailer() == nullptr) {
    const Vec3 forward = glm::normalize(flattened(bus->transform().forward()));
    const Vec3 right{forward.z, 0, -forward.x};
    // Room for the half circle: its widest point aside and the far side of the circle.
    const auto roomFor = [&](float side) {
      const float r = settings_.turnRadius;
      return onGround(pos + (forward + right * side) * r) && onGround(pos + right * (side * 2 * r));
    };
    const float side = error > 0 ? 1.0f : -1.0f;
    if (!roomFor(side) && roomFor(-side)) {
      steer = -side;
    } else if (!roomFor(side) && !onGround(pos + forward * settings_.edgeAhead)) {
      backUpUntil_ = now + settings_.backUpSeconds;
      if (backingUp(now, speed)) return State::Driving;
    }
  }
  lastSteer_ = steer;

  // Slow for bends (the aim far off the nose) and so as to stop on the target.
  const float bend = std::clamp(std::abs(error) / 40.0f, 0.0f, 1.0f);
  const float cruise = tows ? settings_.towCruiseKmh : settings_.cruiseKmh;
  const float bendSpeed = tows ? settings_.towBendKmh : settings_.bendKmh;
  float wanted = cruise + (bendSpeed - cruise) * bend;
  const float stopping = std::sqrt(2 * settings_.brakeDecel * std::max(remaining - 1.0f, 0.0f));
  wanted = std::min(wanted, stopping * 3.6f);
  const float user = roadUserAhead(pos, std::min(settings_.giveWayAhead, remaining), now);
  if (user < 1e29f) {
    const float room = std::max(user - settings_.giveWayStandoff, 0.0f);
    wanted = std::min(wanted, std::sqrt(2 * settings_.brakeDecel * room) * 3.6f);
    if (wanted < 0.5f) lastProgressTime_ = now;  // waiting is no lack of progress
  }
  if (d <= settings_.arriveRadius) wanted = 0;

  const float gap = wanted - speed;
  if (gap > 0.5f) {
    hold(std::clamp(gap / 8.0f, 0.2f, 1.0f), 0, steer);
  } else if (gap < -2.0f || wanted < 0.5f) {
    hold(0, std::clamp(-gap / 8.0f, 0.3f, 1.0f), steer);
  } else {
    hold(0, 0, steer);
  }
  return State::Driving;
}

}  // namespace app
