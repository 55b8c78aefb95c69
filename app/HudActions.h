#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ActionState.h"

namespace app {

// Which HUD buttons a named action presses: the first of its list that can be pressed now
// (so one key both pauses and resumes). Read from content/input/hud-actions.json.
class HudActions {
 public:
  // Throws engine::ContentError naming the file, the place and the problem.
  static HudActions load(const std::filesystem::path& file);

  // Presses, for every action that went down this frame, its first pressable button.
  void apply(engine::Engine& engine, const engine::ActionState& actions) const;
  const std::vector<std::string>* buttonsOf(const std::string& action) const;

 private:
  std::map<std::string, std::vector<std::string>> buttons_;
};

}  // namespace app
