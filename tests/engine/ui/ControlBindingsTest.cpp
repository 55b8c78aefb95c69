/*
 * Checks how key and pad bindings are changed, captured, looked up and saved. The fixture installs
 * one table both as defaults and as current, and replaces the save hook with one that records what
 * it is given, so saves can be counted without a file. An action gets a new input either directly
 * through remap or through a capture, which waits for an offered input and leaves its result in
 * lastOutcome. Both ways follow the same rules about inputs that are already held.
 */
#include "engine/ui/ControlBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using engine::BindingNames;
using engine::ControlBindings;
using engine::InputDevice;
using engine::RemapResult;

class ControlBindingsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    BindingNames d;
    d.keys = {
        {"steerLeft", {"A", "Left"}}, {"steerRight", {"D", "Right"}},    {"horn", {"H"}},
        {"pause", {"Escape", "P"}},   {"uiAccept", {"Return", "Space"}}, {"fullscreen", {"F11"}}};
    d.pad = {{"steerLeft", {"dpleft"}}, {"horn", {"leftstick"}}, {"pause", {"start"}}};
    c().setDefaults(d);
    c().setCurrent(d);
    // The second list holds actions that cannot be remapped but whose keys are still guarded, so
    // F11 is refused as taken. uiAccept is in neither list, which is why its Return may be given
    // to horn.
    c().setRemappable({"steerLeft", "steerRight", "horn", "pause"}, {"fullscreen"});
    // Both inputs also belong to pause, but being cancel inputs counts first: a remap to them
    // reports Reserved and names no holder.
    c().setCancelInputs("Escape", "start");
    // The hook reports a failed write through the text it returns, which saveError then gives
    // back.
    c().save = [this](const BindingNames& n) {
      saved.push_back(n);
      return std::string();
    };
  }
  ControlBindings& c() { return engine().service<ControlBindings>(); }
  // Whole tables in the order they were saved, not single changes.
  std::vector<BindingNames> saved;
};

// A successful remap replaces the action's whole list, so steerLeft goes from A and Left to J
// alone. A refused one leaves the list as it was and saves nothing.
TEST_F(ControlBindingsTest, ARemapBindsOnlyAFreeInput) {
  struct Case {
    InputDevice device;
    const char* action;
    const char* input;
    RemapResult result;
    const char* takenBy;
    std::vector<std::string> after;  // the action's inputs afterwards
  };
  const Case cases[] = {
      {InputDevice::Keyboard, "steerLeft", "J", RemapResult::Bound, "", {"J"}},
      // Another remappable action holds it, in any case of the name.
      {InputDevice::Keyboard, "steerLeft", "h", RemapResult::Taken, "horn", {"A", "Left"}},
      {InputDevice::Keyboard,
       "steerLeft",
       "Right",
       RemapResult::Taken,
       "steerRight",
       {"A", "Left"}},
      // The interface's own keys may be shared, as the defaults share Space.
      {InputDevice::Keyboard, "horn", "Return", RemapResult::Bound, "", {"Return"}},
      // The action's own second key becomes its only one.
      {InputDevice::Keyboard, "steerLeft", "Left", RemapResult::Bound, "", {"Left"}},
      {InputDevice::Keyboard, "horn", "Escape", RemapResult::Reserved, "", {"H"}},
      {InputDevice::Keyboard, "horn", "F11", RemapResult::Taken, "fullscreen", {"H"}},
      {InputDevice::Gamepad, "horn", "START", RemapResult::Reserved, "", {"leftstick"}},
      {InputDevice::Gamepad, "horn", "dpleft", RemapResult::Taken, "steerLeft", {"leftstick"}},
      {InputDevice::Gamepad, "steerRight", "dpright", RemapResult::Bound, "", {"dpright"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.action) + " <- " + k.input);
    c().resetToDefaults();
    // Resetting saves too, so the record is emptied after the reset and not before it. Otherwise
    // the count below would be one too high.
    saved.clear();
    std::string takenBy;
    EXPECT_EQ(c().remap(k.device, k.action, k.input, &takenBy), k.result);
    EXPECT_EQ(takenBy, k.takenBy);
    const auto& table = k.device == InputDevice::Keyboard ? c().current().keys : c().current().pad;
    EXPECT_EQ(table.at(k.action), k.after);
    EXPECT_EQ(saved.size(), k.result == RemapResult::Bound ? 1u : 0u);
  }
}

// Three captures in turn end in a refusal, a cancel and a binding. offer returns true when the
// capture used the input up, whatever came of it.
TEST_F(ControlBindingsTest, ACaptureTakesTheNextInputOfItsDeviceOnly) {
  c().beginCapture("steerLeft", InputDevice::Keyboard);
  EXPECT_FALSE(c().offer(InputDevice::Gamepad, "a"));  // the pad drives the interface as ever
  // The last device follows an input that the capture did not want as well.
  EXPECT_EQ(c().lastDevice(), InputDevice::Gamepad);
  ASSERT_TRUE(c().capture().has_value());
  // H belongs to horn, so nothing is bound, yet the capture is over and a new one must be begun to
  // try again.
  EXPECT_TRUE(c().offer(InputDevice::Keyboard, "H"));
  EXPECT_FALSE(c().capture().has_value());
  ASSERT_TRUE(c().lastOutcome().has_value());
  EXPECT_EQ(c().lastOutcome()->result, RemapResult::Taken);
  EXPECT_EQ(c().lastOutcome()->takenBy, "horn");
  EXPECT_FALSE(c().offer(InputDevice::Keyboard, "J"));  // the capture is over

  c().beginCapture("steerLeft", InputDevice::Keyboard);
  // Outside a capture Escape would be refused as Reserved. Here it ends the capture with an
  // outcome that holds no result.
  EXPECT_TRUE(c().offer(InputDevice::Keyboard, "Escape"));
  EXPECT_FALSE(c().lastOutcome()->result.has_value());  // cancelled
  EXPECT_EQ(c().current().keys.at("steerLeft"), (std::vector<std::string>{"A", "Left"}));

  c().beginCapture("steerLeft", InputDevice::Keyboard);
  EXPECT_TRUE(c().offer(InputDevice::Keyboard, "J"));
  EXPECT_EQ(c().lastOutcome()->result, RemapResult::Bound);
  // Inputs are looked up without regard to case, so j finds the action bound to J.
  EXPECT_EQ(c().actionsOf(InputDevice::Keyboard, "j"), (std::vector<std::string>{"steerLeft"}));
  EXPECT_TRUE(c().actionsOf(InputDevice::Keyboard, "A").empty());
  EXPECT_EQ(c().lastDevice(), InputDevice::Keyboard);
}

TEST_F(ControlBindingsTest, GlyphsFollowTheDeviceAndResetRestoresAndSaves) {
  EXPECT_EQ(c().glyph("steerLeft", InputDevice::Keyboard), "A");
  EXPECT_EQ(c().glyph("steerLeft", InputDevice::Gamepad), "dpleft");
  // uiAccept has no pad input in the table, and the glyph is then empty rather than an error.
  EXPECT_EQ(c().glyph("uiAccept", InputDevice::Gamepad), "");
  c().remap(InputDevice::Keyboard, "steerLeft", "J");
  c().setKeyboardSteerSensitivity(3.5f);
  EXPECT_EQ(c().glyph("steerLeft", InputDevice::Keyboard), "J");
  const auto before = c().version();
  c().resetToDefaults();
  EXPECT_GT(c().version(), before);
  EXPECT_EQ(c().current(), c().defaults());
  // One save each for the remap, the sensitivity and the reset.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved.back(), c().defaults());
}

}  // namespace

namespace {

// A file that cannot be written keeps the remap for this run and says why, for the panel to show.
TEST_F(ControlBindingsTest, ASaveThatFailsIsKeptToTell) {
  // This takes the place of the fixture's recorder, so saved stays empty in this test.
  c().save = [](const engine::BindingNames&) {
    return std::string("cannot write bindings.json.new");
  };
  // The result tells whether the input was bound and says nothing of the write, so callers have to
  // look at saveError as well.
  EXPECT_EQ(c().remap(InputDevice::Keyboard, "horn", "J"), RemapResult::Bound);
  EXPECT_EQ(c().saveError(), "cannot write bindings.json.new");
  EXPECT_EQ(c().glyph("horn", InputDevice::Keyboard), "J");
}

}  // namespace
