/*
 * Runs scripts against a test engine and compares the return code, the report and what the script
 * left behind. A script passes two stages: its lines are checked first, and an invalid one keeps
 * the whole script from running; then they run in order up to the first failure. Tables of bad
 * lines tell the stages apart by a valid first line that stores key A. The later fixtures build on
 * the first one and add their own commands to the same runner: widgets in one, sounds, ads, app
 * state and clock in the other.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/script/BuiltinCommands.h"
#include "app/script/ScriptRunner.h"
#include "support/EngineFixture.h"

namespace {

class Scripts : public testing_support::EngineTest {
 protected:
  // Registered in the constructor, so the built-in commands are in place before a derived
  // fixture's constructor adds its own.
  Scripts() { app::addBuiltinCommands(runner); }
  int run(const std::string& text) {
    // Each run starts with an empty report, so a search in `out` cannot find text from an earlier
    // script.
    out.str("");
    return runner.run(app::parseScript(text), "t.r62", engine(), out);
  }
  app::ScriptRunner runner;
  std::ostringstream out;
};

TEST_F(Scripts, StoreTimeAndChecksPass) {
  // HUD exists but is inactive, which sets it apart from Nowhere: the script reads the state of
  // the one and the absence of the other.
  engine().createObject("HUD").setActive(false);
  // With the time scale at 0, waiting a second moves real time alone and game time stays at 0.
  // Back at scale 1, six frames of 1/60 s bring it to about 0.1, just over the 0.09 expected.
  const int rc =
      run("store set-int TotalCoins -20\n"
          "store set-float Body_R0 0.25\n"
          "store set-string PlayerName \"Ann Lee\"\n"
          "expect store TotalCoins == -20\n"
          "expect store Body_R0 == 0.25\n"
          "expect store PlayerName contains Lee\n"
          "expect store Nothing == (absent)\n"
          "timescale 0\n"
          "wait 1\n"
          "expect game-time == 0\n"
          "expect real-time >= 1\n"
          "timescale 1\n"
          "frames 6\n"
          "expect game-time > 0.09\n"
          "expect active HUD == false\n"
          "expect exists Nowhere == false\n");
  EXPECT_EQ(rc, app::ScriptRunner::kPassed) << out.str();
  EXPECT_EQ(store().getString("PlayerName"), "Ann Lee");
  // Each of the 16 lines counts as passed, not just the 9 that start with "expect".
  EXPECT_NE(out.str().find("16 passed, 0 failed"), std::string::npos);
}

TEST_F(Scripts, KeptValuesAreComparedAgainstLater) {
  // `then` holds the game time after three frames. It still matches after a second at scale 0,
  // which shows that the value was stored and game time stood still; two frames at scale 1 take
  // the game time past it.
  EXPECT_EQ(run("frames 3\nkeep then game-time\ntimescale 0\nwait 1\nexpect game-time == $then\n"
                "timescale 1\nframes 2\nexpect game-time > $then\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  // A name that was not kept fails the line when it runs; the script as a whole is still valid.
  EXPECT_EQ(run("expect game-time == $never\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("got nothing kept as $never"), std::string::npos) << out.str();
}

TEST_F(Scripts, AFailedCheckNamesTheLineAndStopsTheRun) {
  const int rc =
      run("store set-int TotalCoins 5\n"
          "expect store TotalCoins == 6\n"
          "store set-int TotalCoins 99\n");
  EXPECT_EQ(rc, app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("t.r62:2: expected store TotalCoins == 6, got 5"), std::string::npos)
      << out.str();
  // The third line would have left 99 here.
  EXPECT_EQ(store().getInt("TotalCoins"), 5) << "nothing after the failure ran";
}

TEST_F(Scripts, InvalidLinesAreAllReportedBeforeAnythingRuns) {
  const int rc =
      run("store set-int A 1\n"
          "fly away\n"
          "frames\n");
  // Both bad lines are in the report, each with its own number: checking goes on after the first
  // error, while running stops at the first failure.
  EXPECT_EQ(rc, app::ScriptRunner::kInvalid);
  EXPECT_NE(out.str().find("t.r62:2: unknown command 'fly'"), std::string::npos);
  EXPECT_NE(out.str().find("t.r62:3: usage: frames COUNT"), std::string::npos);
  EXPECT_FALSE(store().hasKey("A"));
}

TEST_F(Scripts, CommandsTheFaceLacksMakeTheScriptInvalid) {
  // The command is registered with a reason in place of an action, so the script's author reads
  // what is needed instead of "unknown command".
  runner.addUnavailable("click", "click WIDGET", "needs the desktop face (--desktop)");
  EXPECT_EQ(run("store set-int A 1\nclick Ok\n"), app::ScriptRunner::kInvalid);
  EXPECT_NE(out.str().find("t.r62:2: click needs the desktop face (--desktop)"), std::string::npos)
      << out.str();
  EXPECT_FALSE(store().hasKey("A"));
}

TEST_F(Scripts, FramesGoThroughTheFacesFrameRunner) {
  int frames = 0;
  // The replacement has to run the engine's frame itself; without that call time would stand still
  // and the waits could not end as expected.
  runner.setFrameRunner([&frames](engine::Engine& e, float seconds) {
    ++frames;
    e.frame(seconds);
  });
  EXPECT_EQ(run("frames 3\nwait 0.5\nframe-length 0.25\nwait until real-time >= 1 within 1\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  // "frames 3" gives 3 and "wait 0.5" gives 30 at 1/60 s, which puts real time at 0.55. Frames of
  // 0.25 s then take it to 0.8 and 1.05, so the wait for 1 ends after 2 more.
  EXPECT_EQ(frames, 3 + 30 + 2);
}

TEST_F(Scripts, WaitUntilRunsFramesUntilTheCheckHoldsOrTimesOut) {
  auto& host = engine().createObject("host");
  engine::ObjectHandle h(host);
  // The object turns inactive half a second in. The script's wait may take 2 seconds, but the next
  // line expects it to end before 0.6, so it has to stop soon after the check holds.
  engine().timers().after(&host, "", 0.5, [h] { h->setActive(false); });
  EXPECT_EQ(run("wait until active host == false within 2\nexpect real-time < 0.6\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  // The object stays inactive, so this wait uses up its whole time; the report then gives the last
  // value read.
  EXPECT_EQ(run("wait until active host == true within 0.25\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("waited 0.25 s for active host == true, last false"), std::string::npos)
      << out.str();
}

// Words a line can be checked for make the script invalid before anything runs; what only the
// running game can tell fails the line.
TEST_F(Scripts, BadArgumentsFailWithAReason) {
  constexpr int kInvalid = app::ScriptRunner::kInvalid;
  constexpr int kFailed = app::ScriptRunner::kFailed;
  // The two kFailed rows name an object and a scene that do not exist, which is known only when
  // the line runs. The other rows are wrong by their words or numbers alone. "nan" and "inf" recur
  // for each command that takes seconds or a scale, because they parse as numbers and need a
  // refusal of their own.
  const struct {
    const char* line;
    int rc;
    const char* message;
  } cases[] = {
      {"frames -1", kInvalid, "frames needs a count, not '-1'"},
      {"frames 999999999", kInvalid, "frames needs a count, not '999999999' (0 to 216000)"},
      {"store set-int K 1.5", kInvalid, "not a 32-bit integer: 1.5"},
      {"store set-float K nan", kInvalid, "not a finite number: nan"},
      {"store set-float K inf", kInvalid, "not a finite number: inf"},
      {"store rename K L", kInvalid, "unknown store verb 'rename'"},
      {"store delete K L", kInvalid, "store delete needs KEY"},
      {"expect store K ~ 1", kInvalid, "unknown operator '~'"},
      {"expect nothing K == 1", kInvalid, "unknown probe 'nothing'"},
      {"show nothing", kInvalid, "unknown probe 'nothing'"},
      {"keep X nothing", kInvalid, "unknown probe 'nothing'"},
      {"wait until nothing == 1 within 1", kInvalid, "unknown probe 'nothing'"},
      {"expect store == 1", kInvalid, "the check reads: store KEY OP VALUE"},
      {"expect active Ghost == true", kFailed,
       "expected active Ghost == true, got no object 'Ghost'"},
      {"scene load 7", kFailed, "no scene 7"},
      {"scene load seven", kInvalid, "scene load needs a number"},
      {"scene open 7", kInvalid, "unknown scene verb 'open'"},
      {"wait until store K == 1", kInvalid, "wait until needs '... within SECONDS' at the end"},
      {"wait until store K == 1 within inf", kInvalid, "within SECONDS' at the end"},
      {"wait until store K == 1 within nan", kInvalid, "within SECONDS' at the end"},
      {"wait inf", kInvalid, "wait needs seconds, not 'inf' (from 0 to 3600)"},
      {"wait nan", kInvalid, "wait needs seconds, not 'nan'"},
      {"wait 1e300", kInvalid, "wait needs seconds, not '1e300'"},
      {"frame-length nan", kInvalid, "frame-length needs seconds in (0, 1], not 'nan'"},
      {"frame-length 0", kInvalid, "frame-length needs seconds in (0, 1], not '0'"},
      {"timescale nan", kInvalid, "timescale needs a scale from 0 to 100, not 'nan'"},
      {"timescale inf", kInvalid, "timescale needs a scale from 0 to 100, not 'inf'"},
      {"timescale 1000000", kInvalid, "timescale needs a scale from 0 to 100, not '1000000'"},
      {"timescale -1", kInvalid, "timescale needs a scale from 0 to 100, not '-1'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(std::string("store set-int A 1\n") + c.line + "\n"), c.rc) << c.line;
    // The expected text may be a part of the message, so a row can leave out the ending or the
    // file and line in front.
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.line << "\n" << out.str();
    if (c.rc == kInvalid) {
      EXPECT_FALSE(store().hasKey("A")) << c.line << ": nothing ran";
    }
    // A row that fails while running has already stored A; left in place, it would spoil the
    // "nothing ran" check of the next invalid row.
    store().deleteKey("A");
  }
}

TEST(CompareValues, NumbersCompareAsNumbersAndTextsAsTexts) {
  // Two values that both read as numbers are compared by value, so the spelling does not matter.
  EXPECT_EQ(app::compareValues("10", "==", "10.0"), true);
  EXPECT_EQ(app::compareValues("9", "<", "10"), true) << "numeric, not text order";
  // Equality has a small tolerance: a difference of 1e-10 still counts as equal.
  EXPECT_EQ(app::compareValues("0.1", "==", "0.1000000001"), true);
  EXPECT_EQ(app::compareValues("abc", "<", "abd"), true);
  // A clock text is not a number as a whole, so it is compared as text.
  EXPECT_EQ(app::compareValues("1 : 05", "==", "1 : 05"), true);
  // An unknown operator gives no answer at all, which a caller can tell from a comparison that is
  // false.
  EXPECT_EQ(app::compareValues("x", "~", "y"), std::nullopt);
}

}  // namespace

#include "app/script/UiCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class UiScripts : public Scripts {
 protected:
  // The base constructor has run by now, so the widget commands join the built-in ones.
  UiScripts() { app::addUiCommands(runner); }
};

TEST_F(UiScripts, PressesButtonsAndReadsTexts) {
  auto& panel = engine().createObject("Panel");
  auto& label = engine().createObject("Label", &panel);
  label.addComponent<engine::Text>().text = "0 : 59";
  auto& ok = engine().createObject("Ok", &panel);
  auto& button = ok.addComponent<engine::Button>();
  int clicks = 0;
  button.onClick.subscribe([&] { ++clicks; });

  // Panel has no text of its own; the probe finds the one on the label below it. The button is
  // reached both by its path and by its bare name.
  EXPECT_EQ(run("expect text Panel/Label == \"0 : 59\"\nexpect text Panel == \"0 : 59\"\n"
                "press Panel/Ok\nexpect interactable Ok == true\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  EXPECT_EQ(clicks, 1);

  // The script is valid in each of the following runs and fails when it presses, because whether a
  // button can be pressed depends on the scene at that moment.
  button.interactable = false;
  EXPECT_EQ(run("press Ok\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("button 'Ok' cannot be pressed now (not interactable)"),
            std::string::npos);
  button.interactable = true;
  // The button itself is still active and interactable; hiding its parent is enough to make it
  // unpressable.
  panel.setActive(false);
  EXPECT_EQ(run("press Ok\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("(hidden)"), std::string::npos);
  EXPECT_EQ(run("press Label\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("'Label' is not a button"), std::string::npos);
  // None of the refused presses reached the handler, so the count is still that of the first run.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScripts, RectAndHitShowWidgetsOnScreen) {
  auto& root = engine().createObject("Root");
  auto& rt = root.addComponent<engine::RectTransform>();
  rt.sizeDelta = {200, 80};
  // The corner is read from the engine instead of being written out, since it depends on where the
  // widget is placed on the screen. The size is known: 200 by 80.
  const engine::Rect r = rt.screenRect();
  EXPECT_EQ(run("show rect Root\n"), app::ScriptRunner::kPassed) << out.str();
  std::ostringstream want;
  want << "rect Root = " << r.min.x << " " << r.min.y << " 200 80";
  EXPECT_NE(out.str().find(want.str()), std::string::npos) << out.str();
  engine().createObject("Plain");
  // Plain has no RectTransform, so there is no rectangle to show and the line fails when it runs.
  EXPECT_EQ(run("show rect Plain\n"), app::ScriptRunner::kFailed);
  EXPECT_NE(out.str().find("'Plain' is not a widget"), std::string::npos) << out.str();

  // A button's picture, then a cover over its right half: a press reaches what is on top.
  auto& ok = engine().createObject("Ok", &root);
  ok.addComponent<engine::RectTransform>().sizeDelta = {200, 80};
  ok.addComponent<engine::Image>();
  ok.addComponent<engine::Button>();
  auto& cover = engine().createObject("Cover", &root);
  auto& coverRect = cover.addComponent<engine::RectTransform>();
  coverRect.sizeDelta = {100, 80};
  // Moved 50 to the right, the 100 wide cover spans 0 to 100 from the centre, while the button
  // below spans -100 to 100. The left half of the button stays free.
  coverRect.anchoredPosition = {50, 0};
  cover.addComponent<engine::Image>();
  const engine::Vec2 c = (r.min + r.max) * 0.5f;
  std::ostringstream probes;
  // Points 50 to either side of the centre fall in the middle of the free half and of the covered
  // one; 500 to the right is outside both. The first answer also names the button that would take
  // the press, and it is quoted because it contains spaces.
  probes << "expect hit " << c.x - 50 << " " << c.y << " == \"Root/Ok (button Root/Ok)\"\n"
         << "expect hit " << c.x + 50 << " " << c.y << " == Root/Cover\n"
         << "expect hit " << c.x + 500 << " " << c.y << " == (nothing)\n";
  EXPECT_EQ(run(probes.str()), app::ScriptRunner::kPassed) << out.str();
}

}  // namespace

#include "app/script/AudioProbes.h"
#include "app/script/DeviceCommands.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/AppLifecycle.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Platform.h"

namespace {

class DeviceScripts : public Scripts {
 protected:
  DeviceScripts() {
    app::addAudioProbes(runner);
    app::addDeviceCommands(runner);
  }
  platform::LocalAdNetwork& ads() {
    // The cast is to a reference, so an engine with another kind of ad network makes the test fail
    // with std::bad_cast instead of going on with a null pointer.
    return dynamic_cast<platform::LocalAdNetwork&>(platform::adNetwork(engine()));
  }
};

TEST_F(DeviceScripts, NewLinesAreCheckedBeforeAnythingRunsOrFailWithAReason) {
  // Plain exists without an audio source, so its row gets past the object lookup and fails for the
  // lack of sound, unlike the row for Ghost.
  engine().createObject("Plain");
  // Names of positions, ad kinds and verbs are checked before the run, for "expect", "show" and
  // "keep" alike. "Top" is refused because capitals count. "clock set" needs the full time with
  // its Z, so a bare date is not enough.
  const struct {
    const char* line;
    int rc;
    const char* message;
  } cases[] = {
      {"app", app::ScriptRunner::kInvalid, "t.r62:2: usage: app background|foreground"},
      {"app background now", app::ScriptRunner::kInvalid, "usage: app background|foreground"},
      {"app sideways", app::ScriptRunner::kInvalid, "unknown app verb 'sideways'"},
      {"expect sound-started == 1", app::ScriptRunner::kInvalid,
       "the check reads: sound-started CLIP OP VALUE"},
      {"show playing", app::ScriptRunner::kInvalid, "the probe reads: playing OBJECT"},
      {"expect playing Ghost == true", app::ScriptRunner::kFailed, "got no object 'Ghost'"},
      {"expect playing Plain == true", app::ScriptRunner::kFailed, "got 'Plain' has no sound"},
      {"expect banner middle == (none)", app::ScriptRunner::kInvalid,
       "unknown banner position 'middle'"},
      {"expect banner Top == (none)", app::ScriptRunner::kInvalid, "unknown banner position 'Top'"},
      {"show banner Top", app::ScriptRunner::kInvalid, "unknown banner position 'Top'"},
      {"expect ad-showing now == (none)", app::ScriptRunner::kInvalid,
       "the check reads: ad-showing OP VALUE"},
      {"expect ad-count popup == 0", app::ScriptRunner::kInvalid, "unknown ad kind 'popup'"},
      {"keep N ad-count popup", app::ScriptRunner::kInvalid, "unknown ad kind 'popup'"},
      {"clock set", app::ScriptRunner::kInvalid,
       "usage: clock set UTC-TIME | clock advance SECONDS"},
      {"clock rewind 5", app::ScriptRunner::kInvalid, "unknown clock verb 'rewind' (set, advance)"},
      {"clock set 2026-03-14", app::ScriptRunner::kInvalid,
       "clock set needs a UTC time like 2026-03-14T12:00:00Z, not '2026-03-14'"},
      {"clock advance -1", app::ScriptRunner::kInvalid, "clock advance needs seconds from 0"},
      {"clock advance nan", app::ScriptRunner::kInvalid, "clock advance needs seconds from 0"},
      {"clock advance inf", app::ScriptRunner::kInvalid, "clock advance needs seconds from 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(std::string("store set-int A 1\n") + c.line + "\n"), c.rc) << c.line;
    EXPECT_NE(out.str().find(c.message), std::string::npos) << c.line << "\n" << out.str();
    if (c.rc == app::ScriptRunner::kInvalid) {
      EXPECT_FALSE(store().hasKey("A")) << c.line << ": nothing ran";
    }
    store().deleteKey("A");
  }
}

TEST_F(DeviceScripts, SoundsStartedAndPlayingAreHeard) {
  // The clip lasts 0.5 s, so the script's later wait of 0.6 s outlasts it.
  const auto& chime = engine().service<engine::AudioClipRegistry>().define("chime", 0.5);
  auto& holder = engine().createObject("Voices");
  auto& quiet = engine().createObject("Quiet", &holder).addComponent<engine::AudioSource>();
  auto& speaker = engine().createObject("Speaker", &holder).addComponent<engine::AudioSource>();
  quiet.setClip(&chime);
  speaker.setClip(&chime);
  // Having a clip set starts nothing: the count begins at 0 and no voice plays.
  EXPECT_EQ(run("expect sound-started chime == 0\nexpect playing Voices == false\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  speaker.play();
  // Asked about Voices, the probe answers for the sources below it, and one that plays is enough.
  // "sound-started" counts starts, so it stays 1 after the sound has ended.
  EXPECT_EQ(run("expect sound-started chime == 1\nexpect playing Voices/Speaker == true\n"
                "expect playing Voices/Quiet == false\nexpect playing Voices == true\n"
                "wait 0.6\nexpect playing Voices == false\nexpect sound-started chime == 1\n"),
            app::ScriptRunner::kPassed)
      << out.str();
}

TEST_F(DeviceScripts, AdsOnScreenAreReadFromTheAdNetwork) {
  // The banner and the interstitial load without delay, and the interstitial stays on screen for
  // one second.
  ads().setBehaviour("b", platform::AdUnitBehaviour{.loadSeconds = 0});
  ads().setBehaviour("i", platform::AdUnitBehaviour{.loadSeconds = 0, .showSeconds = 1});
  EXPECT_EQ(run("expect ad-showing == (none)\nexpect banner top == (none)\n"
                "expect ad-count interstitial == 0\n"),
            app::ScriptRunner::kPassed)
      << out.str();

  auto banner =
      ads().createBanner("b", platform::AdSize::Banner(), platform::AdPosition::BottomRight);
  banner->loadAd({});
  std::shared_ptr<platform::InterstitialAd> inter;
  ads().loadInterstitial("i", {}, [&](auto ad, auto) { inter = ad; });
  // Even a load without delay is answered in a later frame, not inside the call, so `inter` is
  // null until some frames have run.
  runFor(0.1);
  ASSERT_NE(inter, nullptr);
  inter->show();
  // The interstitial closes by itself after its second, within the 2 seconds allowed. Its count is
  // still 1 then, because it counts showings and not what is on screen.
  EXPECT_EQ(run("expect banner bottom-right == b\nexpect banner top == (none)\n"
                "expect ad-showing == \"interstitial i\"\nexpect ad-count interstitial == 1\n"
                "expect ad-count banner == 1\n"
                "wait until ad-showing == (none) within 2\nexpect ad-count interstitial == 1\n"),
            app::ScriptRunner::kPassed)
      << out.str();
}

TEST_F(DeviceScripts, TheAppGoesToTheBackgroundAndComesBack) {
  std::vector<engine::AppState> heard;
  engine().service<engine::AppLifecycle>().onAppStateChanged.subscribe(
      [&](engine::AppState s) { heard.push_back(s); });
  // Going to the background stops game time by setting the scale to 0, and coming back restores 1.
  // The second "app background" passes as a line but changes nothing.
  EXPECT_EQ(run("app background\nexpect timescale == 0\napp background\napp foreground\n"
                "expect timescale == 1\n"),
            app::ScriptRunner::kPassed)
      << out.str();
  // Two entries for three commands: the repeated one raised no event.
  EXPECT_EQ(heard, (std::vector{engine::AppState::Background, engine::AppState::Foreground}));
}

// The device's clock follows the run's simulated time from where a script sets it.
TEST_F(DeviceScripts, TheClockIsSetAndAdvancedAndFollowsTheRun) {
  engine().wallClock().useSystem();  // as the binary starts a script run
  // From here on the wall clock moves with the engine's simulated real time, so a scripted wait of
  // 3 seconds moves it by 3 however fast the test runs.
  engine().wallClock().follow([this] { return engine().clock().realTime(); });
  // 23:59:58 plus 3 seconds crosses midnight to 00:00:01 on the 15th; 86400 seconds are one day,
  // so the advance changes the date and keeps the time.
  EXPECT_EQ(run("clock set 2026-03-14T23:59:58Z\nexpect clock == 2026-03-14T23:59:58Z\n"
                "wait 3\nexpect clock == 2026-03-15T00:00:01Z\n"
                "clock advance 86400\nexpect clock == 2026-03-16T00:00:01Z\n"),
            app::ScriptRunner::kPassed)
      << out.str();
}

}  // namespace
