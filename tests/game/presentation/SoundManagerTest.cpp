/*
 * Checks which source each sound operation uses, whether a new request replaces, overlaps or is
 * dropped, and how one manager serves every scene. Tests build a manager with the fixture, run a
 * frame, call operations and compare heard(), the names of the clips now sounding, with what they
 * expect. The static SoundManager::instance is shared state that the last test follows across a
 * scene load.
 */
#include <functional>

#include "SoundFixture.h"

using game::SoundManager;
using testing::ElementsAre;
using testing::IsEmpty;
using Field = engine::Handle<engine::AudioSource> SoundManager::*;

namespace {

class Sound : public testing_support::SoundTest {};

// Runs a check in the step of every frame.
class StepProbe : public engine::Component {
 public:
  // May be empty, so a test can add the probe first and arm it only for the frame it wants to look
  // into.
  std::function<void()> check;
  void step() override {
    if (check) check();
  }
};

TEST_F(Sound, EachOperationSoundsOnItsOwnSource) {
  auto& sm = soundManager();
  frame();
  const auto* scream = clip("scream2");
  const auto* cheer = clip("cheer");
  const auto* spoken = clip("spoken");
  const auto* line = clip("line");
  struct Row {
    const char* name;
    std::function<void()> op;
    Field source;
    const char* heard;
    // Null means that the operation must leave the source's own clip in place.
    const engine::AudioClip* clipAfter;  // the source's assigned clip afterwards
  };
  // Four operations assign their clip to the source: NpcScream, CongratsSound, playBG and
  // playWeather. The others play what the source holds or sound a clip without assigning it.
  // PaySound shares the button source, so it must leave "click" there for the next ButtonSound.
  const Row rows[] = {
      {"CoinSound", [&] { sm.CoinSound(); }, &SoundManager::coin, "coin", nullptr},
      {"FuelSound", [&] { sm.FuelSound(); }, &SoundManager::fuel, "fuel", nullptr},
      {"CoinsSound", [&] { sm.CoinsSound(); }, &SoundManager::coins, "coins", nullptr},
      {"ButtonSound", [&] { sm.ButtonSound(); }, &SoundManager::button, "click", nullptr},
      {"WhooshSound", [&] { sm.WhooshSound(); }, &SoundManager::whoosh, "whoosh", nullptr},
      {"PaySound", [&] { sm.PaySound(); }, &SoundManager::button, "pay", nullptr},
      {"NpcScream", [&] { sm.NpcScream(scream); }, &SoundManager::npcScream, "scream2", scream},
      {"CongratsSound", [&] { sm.CongratsSound(cheer); }, &SoundManager::confettiSound, "cheer",
       cheer},
      {"ObjectiveSound", [&] { sm.ObjectiveSound(spoken); }, &SoundManager::objective, "spoken",
       nullptr},
      {"LevelStatusSound", [&] { sm.LevelStatusSound(sm.complete); }, &SoundManager::levelStatus,
       "complete", nullptr},
      {"BusSound", [&] { sm.BusSound(sm.engineStart); }, &SoundManager::bus, "engineStart",
       nullptr},
      {"VoiceOversSound", [&] { sm.VoiceOversSound(line); }, &SoundManager::voiceover, "line",
       nullptr},
      {"playBG", [&] { sm.playBG(sm.menu, 0.5f); }, &SoundManager::bg, "menu", sm.menu},
      {"playWeather", [&] { sm.playWeather(sm.wind); }, &SoundManager::weather, "wind", sm.wind},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    engine::AudioSource& source = *(sm.*r.source);
    // Read before the operation, since some rows replace the clip.
    const engine::AudioClip* before = source.clip();
    r.op();
    EXPECT_THAT(heard(), ElementsAre(r.heard));
    EXPECT_TRUE(source.playing());
    EXPECT_EQ(source.clip(), r.clipAfter != nullptr ? r.clipAfter : before)
        << "a one-shot or a play keeps the assigned clip";
    // Without this the sounds of earlier rows would still be in heard() for the next row, which
    // expects exactly one name.
    stopEverything(sm);
  }
}

TEST_F(Sound, PlayRestartsASourceThatIsAlreadyPlaying) {
  auto& sm = soundManager();
  frame();
  sm.CoinSound();
  // Half a second into a clip of one second, so the source is still playing when it is asked
  // again. The restart goes back to 0 and leaves one voice, not two.
  frames(2, 0.25f);
  sm.CoinSound();
  EXPECT_DOUBLE_EQ(sm.coin->time(), 0.0);
  EXPECT_THAT(heard(), ElementsAre("coin"));
}

TEST_F(Sound, PaySoundOverlapsAClickOnTheSameSource) {
  auto& sm = soundManager();
  frame();
  sm.ButtonSound();
  frame(0.25f);
  sm.PaySound();
  EXPECT_THAT(heard(), ElementsAre("click", "pay"));
  EXPECT_DOUBLE_EQ(sm.button->time(), 0.25) << "the click goes on";
  // The payment started at 0.25 s and lasts 0.5 s, so it is over at 0.75 s, while the click runs
  // to 1 s.
  frames(2, 0.25f);
  EXPECT_THAT(heard(), ElementsAre("click")) << "the payment ends after its own 0.5 s";
}

TEST_F(Sound, BusSoundsAndVoiceOversAskedForWhileTheirSourcePlaysAreDroppedNotQueued) {
  auto& sm = soundManager();
  frame();
  const auto* first = clip("firstLine", 1.0);
  const auto* second = clip("secondLine", 0.5);
  struct Row {
    const char* name;
    std::function<void(const engine::AudioClip*)> op;
    Field source;
    const engine::AudioClip* playing;
    const engine::AudioClip* asked;
  };
  // Both playing clips last 1 s and the second request comes at 0.5 s, so it falls in the middle
  // of the sound.
  const Row rows[] = {
      {"horn during the engine start", [&](const engine::AudioClip* c) { sm.BusSound(c); },
       &SoundManager::bus, sm.engineStart, sm.horn[1]},
      {"second voice-over", [&](const engine::AudioClip* c) { sm.VoiceOversSound(c); },
       &SoundManager::voiceover, first, second},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.op(r.playing);
    frame(0.5f);
    r.op(r.asked);
    EXPECT_THAT(heard(), ElementsAre(r.playing->name()));
    // The first clip ends here at 1 s. A queued request would start now and show up in heard().
    frame(0.5f);
    EXPECT_FALSE((sm.*r.source)->playing());
    EXPECT_THAT(heard(), IsEmpty()) << "the dropped request does not play later";
    r.op(r.asked);
    EXPECT_THAT(heard(), ElementsAre(r.asked->name())) << "a free source takes the request";
    stopEverything(sm);
  }
}

TEST_F(Sound, TheRadioReplacesTheMusicAtItsOwnVolumeAndTheLevelsEndStopsIt) {
  auto& sm = soundManager();
  frame();
  sm.playBG(sm.menu, 0.5f);
  EXPECT_FLOAT_EQ(sm.bg->volume(), 0.5f);
  const auto* station = clip("Radio Route 62", 120.0);
  // Both calls use the bg source, so the station takes the place of the menu music instead of
  // sounding along with it, and the volume is set anew by each call.
  sm.playBG(station, 0.4f);
  EXPECT_THAT(heard(), ElementsAre("Radio Route 62"));
  EXPECT_FLOAT_EQ(sm.bg->volume(), 0.4f);
  sm.playWeather(sm.rain);
  sm.stopBG();
  // Stopping the music leaves the weather alone, as it has a source of its own.
  EXPECT_THAT(heard(), ElementsAre("rain"));
  sm.stopWeather();
  EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Sound, WithoutSourcesOrClipsEveryOperationDoesNothing) {
  // This manager has no audio sources at all, and none of its fields is set, so the calls must
  // cope with empty handles as well as null clips.
  auto& sm = engine().createObject("bare").addComponent<SoundManager>();
  frame();
  sm.CoinSound();
  sm.FuelSound();
  sm.CoinsSound();
  sm.ButtonSound();
  sm.PaySound();
  sm.NpcScream(nullptr);
  sm.CongratsSound(nullptr);
  sm.WhooshSound();
  sm.ObjectiveSound(nullptr);
  sm.LevelStatusSound(nullptr);
  sm.BusSound(nullptr);
  sm.VoiceOversSound(nullptr);
  sm.playBG(nullptr, 1.0f);
  sm.stopBG();
  sm.playWeather(nullptr);
  sm.stopWeather();
  EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(Sound, TheFirstManagerServesEverySceneAndALaterOneRemovesItselfAtOnce) {
  // The function given to registerScene builds the scene's objects when that scene is loaded, so
  // each load creates a manager of its own.
  engine().scenes().registerScene(1, "MainMenu", [this](engine::Engine&) { soundManager("SM1"); });
  engine().scenes().registerScene(2, "Gameplay", [this](engine::Engine&) {
    auto& second = soundManager("SM2");
    // Makes the duplicate's music start by itself once its source is enabled, so the check for
    // silence below has something to catch.
    second.bg->setPlayOnEnable(true);
    engine().createObject("road");
  });
  engine().scenes().load(1);
  frame();
  SoundManager* first = SoundManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "SM1");
  first->playBG(first->menu, 0.5f);
  // In the frame of the load, before the deferred destruction at its end.
  auto& probe = engine().createObject("probe").addComponent<StepProbe>();
  // The probe must outlive the load, or it would be gone before the frame it has to look into.
  engine().keepAcrossLoads(probe.object());
  // The music plays for 0.25 s here and for another 0.25 s in the frame of the load, which gives
  // the 0.5 s expected at the end.
  frame(0.25f);
  int checked = 0;
  // Runs inside the frame of the load, while destruction is still pending. Even then the instance
  // must be the first manager, only its music may sound, and a search by type must not find the
  // duplicate.
  probe.check = [&] {
    ++checked;
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_THAT(heard(), ElementsAre("menu")) << "the duplicate never sounds";
    EXPECT_EQ(engine().findObjectsOfType<SoundManager>().size(), 1u);
  };

  engine().scenes().load(2);
  frame(0.25f);
  probe.check = nullptr;
  // Proves that the checks in the probe ran, and ran once; had the probe been lost in the load,
  // they would have been skipped without a failure.
  ASSERT_EQ(checked, 1);
  ASSERT_EQ(SoundManager::instance.get(), first);
  // By now the frame has ended, so the duplicate's whole object is gone, not just its manager.
  EXPECT_EQ(engine().findAnyByName("SM2"), nullptr);
  ASSERT_NE(engine().findAnyByName("SM1"), nullptr) << "the first survives the load";
  EXPECT_DOUBLE_EQ(first->bg->time(), 0.5) << "its music plays on across the load";
  first->CoinSound();
  // The surviving manager still works in the new scene: its coin source sounds next to the music.
  EXPECT_THAT(heard(), ElementsAre("menu", "coin"));
}

}  // namespace
