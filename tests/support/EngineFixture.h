#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"

namespace testing_support {

// A fresh engine per test: in-memory settings store, a fixed wall clock, a fixed seed.
// Tests drive frames explicitly with frame() / runFor().
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EngineTest() {
    engine_.emplace(engine::Engine::Options{.seed = 1234, .echoLog = false});
    store_ = &engine_->provide<engine::SettingsStore>(std::make_shared<engine::MemoryStore>());
    engine_->wallClock().setFixed(engine::DateTime{2026, 3, 14, 12, 0, 0});
    engine_->wallClock().setUtcOffset(std::chrono::hours(1));
  }

  // The engine goes before the test's own members, which its hooks may still touch.
  void TearDown() override { shutdown(); }

  engine::Engine& engine() { return *engine_; }
  engine::SettingsStore& store() { return *store_; }
  engine::Log& log() { return engine_->log(); }
  void frame(float seconds = kFrame) { engine_->frame(seconds); }
  void frames(int n, float seconds = kFrame) { engine_->runFrames(n, seconds); }
  void runFor(double seconds, float step = kFrame) { engine_->runFor(seconds, step); }
  // Shuts the engine down, as the end of a run does.
  void shutdown() { engine_.reset(); }

 private:
  std::optional<engine::Engine> engine_;
  engine::SettingsStore* store_ = nullptr;
};

}  // namespace testing_support
