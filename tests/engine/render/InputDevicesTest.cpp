/*
 * Tests how SDL events and device state become the raw input that the mapper reads. Virtual
 * controllers are attached to SDL, pump() hands the queued events to the devices object, and
 * poll() then gives the state that is checked. The remaining tests feed key events in directly or
 * load mapping files.
 */
#include "engine/render/InputDevices.h"

#include <fstream>

#include "engine/render/InputFixture.h"
#include "support/EngineFixture.h"

namespace {

// Plugs SDL virtual controllers in and out; needs no display.
class InputDevicesTest : public testing_support::EngineTest {
 protected:
  // The controller subsystem must be running before the devices object is built, which is why that
  // object sits in an optional instead of being a plain member.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    devices_.emplace(log());
  }
  void TearDown() override {
    // Goes before the subsystem is shut down, so that controllers still open are let go while SDL
    // can handle it.
    devices_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    EngineTest::TearDown();
  }
  engine::InputDevices& devices() { return *devices_; }
  // Attaching or detaching only queues events; until this runs, the devices object knows nothing
  // of the change.
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
      devices().handle(e);
  }

 private:
  std::optional<engine::InputDevices> devices_;
};

TEST_F(InputDevicesTest, ControllersComeAndGoWhilePlaying) {
  engine::InputMapper mapper(render_test::defaultBindings());
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  pump();
  ASSERT_EQ(devices().controllerCount(), 1u);
  EXPECT_TRUE(log().contains("Gamepad connected: Virtual Controller"));

  // The attach call returns a device index, while SDL finds open joysticks by instance id. The
  // lookup succeeds only for a joystick that has been opened, so it also shows that the connect
  // event was acted on.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // Values set on a virtual joystick reach its readable state only with an update.
  SDL_JoystickUpdate();
  auto s = mapper.update(devices().poll(), 0.1f);
  EXPECT_TRUE(s.handbrake);
  EXPECT_EQ(s.steer, 1);

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  pump();
  EXPECT_EQ(devices().controllerCount(), 0u);
  EXPECT_TRUE(log().contains("Gamepad disconnected: Virtual Controller"));
  // The pad was unplugged with its button down and stick over. Neither may stick, so the next poll
  // must read as neutral.
  s = mapper.update(devices().poll(), 0.1f);
  EXPECT_FALSE(s.handbrake);
  EXPECT_EQ(s.steer, 0);
}

TEST_F(InputDevicesTest, KeysHeldAcrossAFocusLossAreForgotten) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.scancode = SDL_SCANCODE_W;
  devices().handle(down);
  EXPECT_TRUE(devices().poll().keys.contains(SDL_SCANCODE_W));
  // The key-up may go to another window while the focus is away, so held keys are dropped rather
  // than waited for.
  devices().releaseAll();
  EXPECT_TRUE(devices().poll().keys.empty());
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  devices().handle(down);
  devices().handle(up);
  EXPECT_TRUE(devices().poll().keys.empty());
}

TEST_F(InputDevicesTest, MappingFilesAddControllersSdlDoesNotKnow) {
  const auto file = std::filesystem::temp_directory_path() / "route62-gamecontrollerdb.txt";
  // The comment line is not counted, so the result is 1. SDL takes only mappings whose platform
  // field matches the running system.
  std::ofstream(file) << "# a pad of our own\n"
                         "03000000626f7574653632000000abcd,Route Pad,a:b0,b:b1,x:b2,y:b3,"
                         "leftx:a0,lefty:a1,platform:Linux,\n";
  EXPECT_EQ(devices().addMappings(file), 1);
  std::filesystem::remove(file);
}

TEST_F(InputDevicesTest, AMissingMappingFileIsReportedNotFatal) {
  // -1 marks a file that could not be read, as distinct from a count of mappings added.
  EXPECT_EQ(devices().addMappings("/nonexistent/gamecontrollerdb.txt"), -1);
  EXPECT_TRUE(log().mentions("Gamepad mappings not read from /nonexistent/gamecontrollerdb.txt"));
}

TEST_F(InputDevicesTest, AMappingFileThatIsADirectoryNeverReachesSdl) {
  const auto file = std::filesystem::temp_directory_path() / "route62-gamecontrollerdb.d";
  // An existing directory of this name, left by an earlier run, is accepted without an error.
  std::filesystem::create_directory(file);
  EXPECT_EQ(devices().addMappings(file), -1);
  EXPECT_TRUE(log().mentions("Gamepad mappings not read from " + file.string() +
                             ": is a directory, not a file"));
  std::filesystem::remove(file);
}

}  // namespace
