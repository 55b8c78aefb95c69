#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/presentation/SoundManager.h"
#include "support/EngineFixture.h"

namespace testing_support {

class SoundTest : public EngineTest {
 protected:
  const engine::AudioClip* clip(const std::string& name, double length = 1.0) {
    return &engine().service<engine::AudioClipRegistry>().define(name, length);
  }
  // Names of the clips sounding now, in start order (each source of the fixture has its own).
  std::vector<std::string> heard() {
    auto& silent = dynamic_cast<engine::SilentAudioBackend&>(
        engine().service<engine::AudioSystem>().backend());
    std::vector<std::string> out;
    for (const auto& v : silent.voices())
      out.push_back(v.clip);
    return out;
  }
  void stopEverything(game::SoundManager& sm) {
    for (auto* s : sm.object().getComponents<engine::AudioSource>())
      s->stop();
  }

  // A sound manager as a scene would configure it: one source per field, each with a clip of
  // its own name, and the manager's clips.
  game::SoundManager& soundManager(const std::string& name = "SoundManager") {
    auto& o = engine().createObject(name);
    auto& sm = o.addComponent<game::SoundManager>();
    auto add = [&](engine::Handle<engine::AudioSource>& field, const char* clipName) {
      auto& s = o.addComponent<engine::AudioSource>();
      s.setClip(clip(clipName));
      field = s;
    };
    add(sm.bg, "bg");
    add(sm.weather, "weather");
    add(sm.button, "click");
    add(sm.whoosh, "whoosh");
    add(sm.objective, "objective");
    add(sm.voiceover, "voiceover");
    add(sm.levelStatus, "levelStatus");
    add(sm.bus, "bus");
    add(sm.coin, "coin");
    add(sm.fuel, "fuel");
    add(sm.coins, "coins");
    add(sm.npcScream, "npcScream");
    add(sm.confettiSound, "confetti");
    sm.fail = clip("fail", 2.0);
    sm.complete = clip("complete", 2.0);
    sm.menu = clip("menu", 60.0);
    sm.panic = clip("panic", 60.0);
    sm.pay = clip("pay", 0.5);
    sm.engineStart = clip("engineStart", 1.0);
    sm.horn = {clip("horn0", 0.5), clip("horn1", 0.5)};
    sm.hit = clip("hit", 0.5);
    sm.wind = clip("wind", 10.0);
    sm.rain = clip("rain", 10.0);
    return sm;
  }
};

}  // namespace testing_support
