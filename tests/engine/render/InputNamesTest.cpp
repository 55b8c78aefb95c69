/*
 * Compares the engine's own name tables with SDL's, in both directions, for keyboard keys, pad
 * buttons and pad axes. SDL's answer is the expected value throughout, so the tests follow the SDL
 * they are built with. Names are also tried in changed case, and text that is no valid name must
 * be turned down just as SDL does.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/render/InputNames.h"

namespace {

// The cast to unsigned char is needed because the C case functions are undefined for negative
// values other than EOF.
std::string withCase(std::string s, int (*change)(int)) {
  for (char& c : s)
    c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return s;
}

// The game's table answers as SDL's own functions do, so bindings files read the same in a
// headless run (the table) and on the desktop (where SDL is loaded anyway).
TEST(InputNamesTest, KeysReadAndWriteAsSdlDoes) {
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    const auto code = static_cast<SDL_Scancode>(i);
    const std::string name = SDL_GetScancodeName(code);
    ASSERT_EQ(engine::scancodeName(code), name) << i;
    // Codes without a name cannot be looked up by one; the empty string is asked once, below.
    if (name.empty()) continue;
    // The result is compared with SDL's lookup and not with the code itself, since a shared name
    // leads back to only one of its codes.
    for (const std::string& asked : {name, withCase(name, ::tolower), withCase(name, ::toupper)})
      EXPECT_EQ(engine::scancodeFromName(asked), SDL_GetScancodeFromName(asked.c_str())) << asked;
  }
  // Near misses count too: a doubled space, and a function key one past the last.
  for (const char* unknown : {"", "NoSuchKey", "Left  Shift", "F25"})
    EXPECT_EQ(engine::scancodeFromName(unknown), SDL_GetScancodeFromName(unknown)) << unknown;
  // Two keys share "Return": the first code answers, as in SDL.
  EXPECT_EQ(engine::scancodeFromName("return"), SDL_SCANCODE_RETURN);
}

TEST(InputNamesTest, PadInputsReadAndWriteAsSdlDoes) {
  // Starts at the invalid value -1 and runs through the MAX value, so both ends just outside the
  // real buttons are covered.
  for (int i = -1; i <= SDL_CONTROLLER_BUTTON_MAX; ++i) {
    const auto button = static_cast<SDL_GameControllerButton>(i);
    const char* sdl = SDL_GameControllerGetStringForButton(button);
    const char* ours = engine::padButtonName(button);
    // Both must be null or neither; this has to hold before the two strings can be compared.
    ASSERT_EQ(ours == nullptr, sdl == nullptr) << i;
    if (sdl == nullptr) continue;
    EXPECT_STREQ(ours, sdl);
    EXPECT_EQ(engine::padButtonFromName(withCase(sdl, ::toupper)), button);
  }
  for (int i = -1; i <= SDL_CONTROLLER_AXIS_MAX; ++i) {
    const auto axis = static_cast<SDL_GameControllerAxis>(i);
    const char* sdl = SDL_GameControllerGetStringForAxis(axis);
    const char* ours = engine::padAxisName(axis);
    ASSERT_EQ(ours == nullptr, sdl == nullptr) << i;
    if (sdl == nullptr) continue;
    EXPECT_STREQ(ours, sdl);
  }
  // Each text is asked as an axis and as a button, so a name of one kind must be refused by the
  // other, and a leading sign must be treated as SDL treats it.
  const std::vector<std::string> asked = {
      "leftx", "+leftx", "-RightTrigger", "+", "-", "", "a", "+a", "Start", "x1", "lefttriggerx"};
  for (const std::string& name : asked) {
    EXPECT_EQ(engine::padAxisFromName(name), SDL_GameControllerGetAxisFromString(name.c_str()))
        << name;
    EXPECT_EQ(engine::padButtonFromName(name), SDL_GameControllerGetButtonFromString(name.c_str()))
        << name;
  }
}

}  // namespace
