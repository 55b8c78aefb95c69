/*
 * Feeds hand-made raw input to the mapper and checks the actions that come out, with no SDL
 * devices involved. A test changes the raw state, calls step() to pass some seconds, and reads the
 * result. The mapper remembers the previous step, which is what press edges and steering ramps are
 * built on, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include "engine/render/InputFixture.h"
#include "engine/render/InputMapper.h"

namespace {

using engine::ControlScheme;
using engine::InputMapper;
using engine::RawInput;

class InputMapperTest : public ::testing::Test {
 protected:
  InputMapperTest() : mapper(render_test::defaultBindings()) {}

  // The raw state carries over between steps, so a key stays held until a test replaces the key
  // set.
  const engine::ActionState& step(float seconds = 0.1f) { return mapper.update(raw, seconds); }
  // Adds the pad on first use, so keyboard tests run with none connected. Later calls return the
  // same pad with its earlier axes and buttons.
  RawInput::Pad& pad() {
    if (raw.pads.empty()) raw.pads.emplace_back();
    return raw.pads.front();
  }

  InputMapper mapper;
  RawInput raw;
};

TEST_F(InputMapperTest, KeysDriveThePedalsAndNamedButtonsWithEdges) {
  raw.keys = {SDL_SCANCODE_W, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE};
  auto s = step();
  EXPECT_EQ(s.throttle, 1);
  EXPECT_EQ(s.brake, 0);
  EXPECT_TRUE(s.handbrake);
  EXPECT_TRUE(s.wasPressed("pause"));
  EXPECT_TRUE(s.isHeld("pause"));
  // Nothing changed since the last step: the press edge is gone but the key still counts as held.
  s = step();
  EXPECT_FALSE(s.wasPressed("pause"));
  EXPECT_TRUE(s.isHeld("pause"));
  // Replaces the whole set, so W, Escape and Space are all let go in the same step that the new
  // keys go down.
  raw.keys = {SDL_SCANCODE_DOWN, SDL_SCANCODE_H};
  s = step();
  EXPECT_TRUE(s.wasReleased("pause"));
  EXPECT_FALSE(s.isHeld("pause"));
  EXPECT_EQ(s.throttle, 0);
  EXPECT_EQ(s.brake, 1);
  EXPECT_TRUE(s.horn);
  EXPECT_FALSE(s.handbrake);
}

TEST_F(InputMapperTest, KeyboardSteeringRampsAtTheSensitivityAndCentresWhenLetGo) {
  const float sensitivity = mapper.bindings().keyboardSteerSensitivity;
  const float centring = mapper.bindings().keyboardSteerCentring;
  raw.keys = {SDL_SCANCODE_D};
  // Steering moves from 0 by seconds times sensitivity, so a sensitivity of 3 would give 0.3 after
  // 0.1 s.
  EXPECT_NEAR(step(0.1f).steer, 0.1f * sensitivity, 1e-5f);
  EXPECT_EQ(step(10).steer, 1);  // never past full lock
  raw.keys = {};
  EXPECT_NEAR(step(0.1f).steer, 1 - 0.1f * centring, 1e-5f);
  // A long step stops at the centre and does not swing over to the other side.
  EXPECT_EQ(step(10).steer, 0);
  raw.keys = {SDL_SCANCODE_LEFT};
  EXPECT_NEAR(step(0.1f).steer, -0.1f * sensitivity, 1e-5f);
}

TEST_F(InputMapperTest, GamepadTriggersAndStickWithADeadZone) {
  const float dz = mapper.bindings().stickDeadZone;
  pad().axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 0.6f;
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = dz * 0.9f;
  auto s = step();
  EXPECT_FLOAT_EQ(s.throttle, 0.6f);
  EXPECT_EQ(s.steer, 0);
  // Past the dead zone the stick is rescaled to start from 0. With a dead zone of 0.2 this is
  // -0.6, and (0.6 - 0.2) / 0.8 gives 0.5 to the left.
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = -(dz + (1 - dz) * 0.5f);
  EXPECT_NEAR(step().steer, -0.5f, 1e-5f);
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = -1.0001f;  // SDL's -32768 reads a hair past -1
  EXPECT_EQ(step().steer, -1);
  pad().buttons[SDL_CONTROLLER_BUTTON_START] = true;
  EXPECT_TRUE(step().wasPressed("pause"));
}

TEST_F(InputMapperTest, TheButtonsSchemeTurnsTheStickIntoLeftAndRightButtons) {
  mapper.scheme = ControlScheme::TouchButtons;
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.3f;  // past the dead zone, short of a press
  EXPECT_EQ(step().steer, 0);
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = 0.8f;
  // Pushed far enough, the stick acts as a held key: steering ramps up from 0 and ignores how far
  // over the stick is.
  EXPECT_NEAR(step(0.1f).steer, 0.1f * mapper.bindings().keyboardSteerSensitivity, 1e-5f);
  mapper.scheme = ControlScheme::SteeringWheel;
  const float dz = mapper.bindings().stickDeadZone;
  // Back in the wheel scheme the same stick position is read directly, with no ramp left over.
  EXPECT_NEAR(step().steer, (0.8f - dz) / (1 - dz), 1e-5f);
}

TEST_F(InputMapperTest, ARemapTakesEffectAtOnce) {
  engine::Bindings b = mapper.bindings();
  // Assigning replaces the list, so H no longer sounds the horn.
  b.keys["horn"] = {SDL_SCANCODE_J};
  mapper.setBindings(b);
  raw.keys = {SDL_SCANCODE_H};
  EXPECT_FALSE(step().horn);
  raw.keys = {SDL_SCANCODE_J};
  EXPECT_TRUE(step().horn);
}

// The pad's sensitivity scales the stick past the dead zone; full lock comes sooner, never beyond.
TEST_F(InputMapperTest, PadSensitivityScalesTheStick) {
  engine::Bindings b = mapper.bindings();
  b.padSteerSensitivity = 2;
  mapper.setBindings(b);
  const float dz = b.stickDeadZone;
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = dz + (1 - dz) * 0.25f;
  EXPECT_NEAR(step().steer, 0.5f, 1e-5f);
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = -(dz + (1 - dz) * 0.75f);
  // Three quarters of the travel times 2 would be 1.5, which is held to full lock.
  EXPECT_EQ(step().steer, -1);
  // The dead zone is applied before the sensitivity, so doubling does not lift a resting stick out
  // of it.
  pad().axes[SDL_CONTROLLER_AXIS_LEFTX] = dz * 0.9f;
  EXPECT_EQ(step().steer, 0);
}

}  // namespace
