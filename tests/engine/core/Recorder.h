/*
 * Gives the tests a component that makes the order of lifecycle hooks visible.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

// Writes "<label>.<hook>" into a shared journal for every hook it receives.
class Recorder : public engine::Component {
 public:
  // Only a pointer to the journal is kept, so the journal must outlive any hook call.
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(&journal), label_(std::move(label)) {}
  void wake() override { note("wake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void step() override {
    if (recordSteps) note("step");
  }
  void physicsStep() override { ++physicsSteps; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  // Off by default, so that frames run for other reasons add no step entries.
  bool recordSteps = false;
  // Counted whether or not steps are recorded.
  int physicsSteps = 0;

 private:
  void note(const char* hook) { journal_->push_back(label_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace testing_support
