#include "app/script/CameraProbes.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/TextNumbers.h"
#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

// How far around the camera geometry is looked for; farther counts as this far.
constexpr float kReach = 10.0f;

// Metres from the drawing camera to the nearest solid surface (negative inside a solid), or
// nothing when no camera draws.
std::optional<float> clearance(engine::Engine& engine) {
  const engine::Camera* camera = engine::Camera::active();
  if (camera == nullptr) return std::nullopt;
  engine::PhysicsWorld* world = engine.findService<engine::PhysicsWorld>();
  if (world == nullptr) return kReach;
  const auto nearest = world->nearestSolid(camera->transform().position(), kReach);
  return nearest ? nearest->distance : kReach;
}

// The lowest clearance of every frame since the watch began.
struct Watch {
  bool started = false;
  int frames = 0;
  float lowest = kReach;
};

std::optional<float> clearanceOrError(Context& ctx, std::string& error) {
  const auto c = clearance(ctx.engine);
  if (!c) error = "no camera draws the 3D view";
  return c;
}

}  // namespace

void addCameraProbes(ScriptRunner& r) {
  r.addProbe("view-camera", "view-camera", 0,
             [](Context&, const ScriptArgs&, std::string&) -> std::optional<std::string> {
               const engine::Camera* camera = engine::Camera::active();
               return camera != nullptr ? camera->object().name() : std::string("(none)");
             });
  r.addProbe("camera-clearance", "camera-clearance", 0,
             [](Context& ctx, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
               const auto c = clearanceOrError(ctx, error);
               if (!c) return std::nullopt;
               return formatNumber(*c);
             });
  r.addProbe("camera-inside", "camera-inside", 0,
             [](Context& ctx, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
               const auto c = clearanceOrError(ctx, error);
               if (!c) return std::nullopt;
               return std::string(*c < 0 ? "true" : "false");
             });

  auto watch = std::make_shared<Watch>();
  r.addCommand("camera-watch", "camera-watch", 0, 0, [watch](Context& ctx, const ScriptArgs&) {
    if (!watch->started)
      // After the cameras have moved and before the frame is drawn: what the player sees.
      ctx.engine.addPhaseHandler(engine::Phase::AfterLate, [watch, &engine = ctx.engine] {
        if (const auto c = clearance(engine)) {
          watch->lowest = std::min(watch->lowest, *c);
          ++watch->frames;
        }
      });
    watch->started = true;
    watch->frames = 0;
    watch->lowest = kReach;
    return ScriptOutcome::success();
  });
  r.addProbe(
      "camera-lowest-clearance", "camera-lowest-clearance", 0,
      [watch](Context&, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
        if (!watch->started || watch->frames == 0) {
          error = "no frame watched: camera-watch first";
          return std::nullopt;
        }
        return formatNumber(watch->lowest);
      });
}

}  // namespace app
