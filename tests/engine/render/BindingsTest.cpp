/*
 * Checks how key and gamepad bindings are loaded, saved and converted to and from names. Player
 * files are laid over the defaults: a good file changes just what it names, and a bad one is
 * dropped whole with a message saying where and why. Broken defaults throw instead, as there is
 * nothing to fall back on. Tests write their files into a temporary directory and compare whole
 * Bindings values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/render/Bindings.h"
#include "engine/render/InputFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Bindings;
using engine::PadInput;
using render_test::defaultBindings;

class BindingsTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& text) {
    const fs::path file = dir_ / "bindings.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a loader opens it.
    std::ofstream(file) << text;
    return file;
  }
  // Must be declared before dir_, which is initialised from it.
  testing_support::TempDir scratch_{"route62-bindings"};
  fs::path dir_ = scratch_.path();
};

TEST_F(BindingsTest, DefaultsCoverDrivingAndTheHudButtons) {
  const Bindings& b = defaultBindings();
  EXPECT_EQ(b.keys.at("throttle"), (std::vector{SDL_SCANCODE_W, SDL_SCANCODE_UP}));
  // The first field of a PadInput tells an axis (true) from a button (false).
  EXPECT_EQ(b.gamepad.at("steer"), (std::vector{PadInput{true, SDL_CONTROLLER_AXIS_LEFTX}}));
  for (const char* action : {"brake", "steerLeft", "steerRight", "handbrake", "horn", "pause",
                             "cruise", "engine", "camera"})
    EXPECT_FALSE(b.keys.at(action).empty()) << action;
  EXPECT_GT(b.keyboardSteerSensitivity, 0);
}

TEST_F(BindingsTest, NoPlayerFileMeansTheDefaultsSilently) {
  const auto loaded = engine::loadPlayerBindings(defaultBindings(), dir_ / "absent.json");
  EXPECT_EQ(loaded.bindings, defaultBindings());
  // A player who has never saved bindings is the normal case, so no problem is reported.
  EXPECT_EQ(loaded.problem, "");
}

TEST_F(BindingsTest, APlayerFileRemapsOnlyTheActionsItNames) {
  const auto file = write(R"({"keys": {"horn": ["J", "K"]}, "gamepad": {"pause": ["guide"]},
                              "keyboardSteerSensitivity": 5})");
  const auto loaded = engine::loadPlayerBindings(defaultBindings(), file);
  ASSERT_EQ(loaded.problem, "");
  // The list in the file replaces the default keys for that action and is not added to them.
  EXPECT_EQ(loaded.bindings.keys.at("horn"), (std::vector{SDL_SCANCODE_J, SDL_SCANCODE_K}));
  EXPECT_EQ(loaded.bindings.gamepad.at("pause"),
            (std::vector{PadInput{false, SDL_CONTROLLER_BUTTON_GUIDE}}));
  EXPECT_EQ(loaded.bindings.keyboardSteerSensitivity, 5);
  EXPECT_EQ(loaded.bindings.keys.at("throttle"), defaultBindings().keys.at("throttle"));
}

TEST_F(BindingsTest, ASavedRemapReadsBackTheSame) {
  Bindings remapped = defaultBindings();
  remapped.keys["camera"] = {SDL_SCANCODE_F1};
  remapped.gamepad["horn"] = {PadInput{true, SDL_CONTROLLER_AXIS_TRIGGERLEFT}};
  remapped.stickDeadZone = 0.25f;
  // 1.7 has no exact float value, so the comparison below holds only if the saved text keeps
  // enough digits to give the same float back.
  remapped.padSteerSensitivity = 1.7f;
  // The folder "sub" does not exist yet, so saving has to create it.
  const fs::path file = dir_ / "sub" / "bindings.json";
  std::string error;
  ASSERT_TRUE(engine::saveBindings(remapped, file, error)) << error;
  const auto loaded = engine::loadPlayerBindings(defaultBindings(), file);
  EXPECT_EQ(loaded.problem, "");
  EXPECT_EQ(loaded.bindings, remapped);
}

// Puts an environment variable back as it was.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    // Copied at once, because a later setenv may invalidate the pointer getenv returned. A
    // variable that was not set leaves value_ empty, which differs from one set to an empty
    // string.
    if (v != nullptr) value_ = v;
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  // A variable that was unset before is removed again, not left as an empty string.
  ~EnvGuard() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

struct BadFile {
  const char* text;
  const char* problem;  // after "<file>: "
};

TEST_F(BindingsTest, ABrokenFileFallsBackToTheDefaultsSayingWhereAndWhy) {
  // The first text is 23 characters long and ends with its brackets still open, so the error is
  // placed at column 24, just past the end. The last one is well-formed JSON, but 1e400 is beyond
  // the range of a double.
  const std::vector<BadFile> cases{
      {"{\"keys\": {\"horn\": [\"J\"]", "line 1, column 24: not JSON"},
      {"[1, 2]", "file: must be an object of settings"},
      {R"({"volume": 3})", "volume: unknown setting"},
      {R"({"keys": {"hron": ["J"]}})", "keys.hron: unknown action"},
      {R"({"keys": {"horn": "J"}})", "keys.horn: must be a list of names"},
      {R"({"keys": {"horn": ["J", "Nope"]}})", "keys.horn[1]: unknown key \"Nope\""},
      {R"({"keys": {"horn": ["J", 7]}})", "keys.horn[1]: must be a name in quotes"},
      {R"({"gamepad": {"steer": ["a"]}})", "gamepad.steer[0]: \"a\" is not a stick axis"},
      {R"({"keys": {"steer": ["A"]}})", "keys.steer: keys steer through steerLeft and steerRight"},
      {R"({"gamepad": {"horn": ["trigger"]}})", "gamepad.horn[0]: unknown gamepad input"},
      {R"({"stickDeadZone": 2})", "stickDeadZone: must be within"},
      {R"({"keyboardSteerSensitivity": "fast"})", "keyboardSteerSensitivity: must be a number"},
      {R"({"keyboardSteerSensitivity": 1e400})",
       "/keyboardSteerSensitivity: holds a number too large to read"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = write(c.text);
    const auto loaded = engine::loadPlayerBindings(defaultBindings(), file);
    // One bad entry rejects the whole file: the valid "J" that stands before "Nope" is not kept
    // either.
    EXPECT_EQ(loaded.bindings, defaultBindings());
    // A match at position 0 means the message starts with this text, so a case may give just the
    // beginning of a longer message.
    EXPECT_EQ(loaded.problem.rfind(file.string() + ": " + c.problem, 0), 0u) << loaded.problem;
    EXPECT_TRUE(loaded.problem.ends_with("; using the default bindings")) << loaded.problem;
  }
}

TEST_F(BindingsTest, AFileThatIsADirectoryGivesTheDefaultsSayingSo) {
  const fs::path file = dir_ / "bindings.json";
  fs::create_directory(file);
  const auto loaded = engine::loadPlayerBindings(defaultBindings(), file);
  EXPECT_EQ(loaded.bindings, defaultBindings());
  EXPECT_EQ(loaded.problem,
            file.string() + ": is a directory, not a file; using the default bindings");
}

TEST_F(BindingsTest, BrokenDefaultsAreRefused) {
  // Leaves out keyboardSteerSensitivity. A player file may do that, but the defaults have to
  // supply it.
  const fs::path file = write(R"({"keys": {}, "gamepad": {}, "stickDeadZone": 0.1,
                                  "keyboardSteerCentring": 1})");
  EXPECT_THROW(
      {
        try {
          engine::loadDefaultBindings(file);
        } catch (const engine::BindingsError& e) {
          EXPECT_STREQ(e.what(), (file.string() + ": keyboardSteerSensitivity: missing").c_str());
          // Thrown again so that EXPECT_THROW still sees the exception after its text has been
          // checked.
          throw;
        }
      },
      engine::BindingsError);
}

TEST_F(BindingsTest, TheFileLivesInTheConfigDirectory) {
  // Both guards must exist before the first setenv, or they would save the test's values instead
  // of the real ones.
  const EnvGuard xdg("XDG_CONFIG_HOME"), home("HOME");
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(engine::configDirectory(), fs::path("/tmp/cfg/route62"));
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(engine::configDirectory(), fs::path("/home/player/.config/route62"));
}

}  // namespace

// The interface works on names; going to names and back keeps every binding and the
// sensitivities, and takes what names do not carry from the base.
TEST_F(BindingsTest, NamesAndCodesConvertBothWays) {
  Bindings b = defaultBindings();
  b.padSteerSensitivity = 1.5f;
  engine::BindingNames names = engine::namesOf(b);
  // The names keep the order of the bound keys.
  EXPECT_EQ(names.keys.at("steerLeft"), (std::vector<std::string>{"A", "Left"}));
  EXPECT_EQ(names.pad.at("steer"), (std::vector<std::string>{"leftx"}));
  EXPECT_EQ(names.padSteerSensitivity, 1.5f);
  std::string error;
  EXPECT_EQ(engine::fromNames(names, b, error), b);
  EXPECT_EQ(error, "");

  names.keys["horn"] = {"J", "Nokey"};
  // An unknown name is reported but costs only itself: "J" is kept, unlike in a player file, where
  // one bad name discards everything.
  const Bindings back = engine::fromNames(names, b, error);
  EXPECT_EQ(back.keys.at("horn"), (std::vector<SDL_Scancode>{SDL_SCANCODE_J}));
  EXPECT_EQ(error, "unknown key \"Nokey\"");
}
