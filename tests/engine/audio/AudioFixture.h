#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with the silent audio backend and a few helpers to read what would be heard.
class AudioTest : public EngineTest {
 protected:
  const engine::AudioClip* clip(const std::string& name, double length) {
    return &engine().service<engine::AudioClipRegistry>().define(name, length);
  }
  engine::AudioSource& source(const std::string& name = "speaker") {
    return engine().createObject(name).addComponent<engine::AudioSource>();
  }
  engine::AudioSystem& audio() { return engine().service<engine::AudioSystem>(); }
  engine::SilentAudioBackend& silent() {
    return dynamic_cast<engine::SilentAudioBackend&>(audio().backend());
  }
  // Names of the clips sounding now, in start order.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const auto& v : silent().voices())
      out.push_back(v.clip);
    return out;
  }
};

}  // namespace testing_support
