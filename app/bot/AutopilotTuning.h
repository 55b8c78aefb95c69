#pragma once

#include <filesystem>

#include "app/bot/Autopilot.h"
#include "app/bot/Reverser.h"
#include "engine/core/Engine.h"

namespace app {

// How the bots drive: the autopilot's speeds, distances and patience, and how it backs up (a
// per-engine service, read from content/autopilot.json). Until a file is installed the engine
// has the built-in values.
struct AutopilotTuning {
  static constexpr const char* kFileName = "autopilot.json";

  explicit AutopilotTuning(engine::Engine& /*engine*/) {}
  AutopilotTuning() = default;

  Autopilot::Settings driving;
  Reverser::Settings reversing;
  // Metres before a zone's near end, on its long axis, that a towing bus drives through first, so
  // the trailer follows it in straight.
  float zoneRunIn = 6;

  // Throws engine::ContentError naming the file, the place and the problem.
  static AutopilotTuning load(const std::filesystem::path& file);
  // Reads `contentDir`/autopilot.json into the engine's service.
  static void install(engine::Engine& engine, const std::filesystem::path& contentDir);
  static const AutopilotTuning& of(engine::Engine& engine);
};

}  // namespace app
