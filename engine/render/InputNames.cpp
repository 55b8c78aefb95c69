/*
 * Translates between names and SDL codes for keys, pad buttons and pad axes using constant tables.
 * Key names are found by walking the table and key codes by binary search, so the table must stay
 * sorted by code. Button and axis names sit at the index equal to their SDL value, which makes a
 * position in the array the code itself. The two directions report failure differently: an unknown
 * name gives SDL's unknown or invalid value, while an unknown code gives an empty string for keys
 * and nullptr for pads. Nothing here keeps state or calls into SDL.
 */
#include "engine/render/InputNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <utility>

namespace engine {
namespace {

// One row of the key table. Codes have gaps, 99 being followed by 101, so a row's position says
// nothing about its code and both members are needed.
struct KeyName {
  int code;  // SDL_Scancode
  const char* name;
};

// Every named scancode of SDL 2, in code order (the first of two equal names wins, as in SDL).
constexpr KeyName kKeys[] = {
    {4, "A"},
    {5, "B"},
    {6, "C"},
    {7, "D"},
    {8, "E"},
    {9, "F"},
    {10, "G"},
    {11, "H"},
    {12, "I"},
    {13, "J"},
    {14, "K"},
    {15, "L"},
    {16, "M"},
    {17, "N"},
    {18, "O"},
    {19, "P"},
    {20, "Q"},
    {21, "R"},
    {22, "S"},
    {23, "T"},
    {24, "U"},
    {25, "V"},
    {26, "W"},
    {27, "X"},
    {28, "Y"},
    {29, "Z"},
    {30, "1"},
    {31, "2"},
    {32, "3"},
    {33, "4"},
    {34, "5"},
    {35, "6"},
    {36, "7"},
    {37, "8"},
    {38, "9"},
    {39, "0"},
    {40, "Return"},
    {41, "Escape"},
    {42, "Backspace"},
    {43, "Tab"},
    {44, "Space"},
    {45, "-"},
    {46, "="},
    {47, "["},
    {48, "]"},
    {49, "\\"},
    {50, "#"},
    {51, ";"},
    {52, "'"},
    {53, "`"},
    {54, ","},
    {55, "."},
    {56, "/"},
    {57, "CapsLock"},
    {58, "F1"},
    {59, "F2"},
    {60, "F3"},
    {61, "F4"},
    {62, "F5"},
    {63, "F6"},
    {64, "F7"},
    {65, "F8"},
    {66, "F9"},
    {67, "F10"},
    {68, "F11"},
    {69, "F12"},
    {70, "PrintScreen"},
    {71, "ScrollLock"},
    {72, "Pause"},
    {73, "Insert"},
    {74, "Home"},
    {75, "PageUp"},
    {76, "Delete"},
    {77, "End"},
    {78, "PageDown"},
    {79, "Right"},
    {80, "Left"},
    {81, "Down"},
    {82, "Up"},
    {83, "Numlock"},
    {84, "Keypad /"},
    {85, "Keypad *"},
    {86, "Keypad -"},
    {87, "Keypad +"},
    {88, "Keypad Enter"},
    {89, "Keypad 1"},
    {90, "Keypad 2"},
    {91, "Keypad 3"},
    {92, "Keypad 4"},
    {93, "Keypad 5"},
    {94, "Keypad 6"},
    {95, "Keypad 7"},
    {96, "Keypad 8"},
    {97, "Keypad 9"},
    {98, "Keypad 0"},
    {99, "Keypad ."},
    {101, "Application"},
    {102, "Power"},
    {103, "Keypad ="},
    {104, "F13"},
    {105, "F14"},
    {106, "F15"},
    {107, "F16"},
    {108, "F17"},
    {109, "F18"},
    {110, "F19"},
    {111, "F20"},
    {112, "F21"},
    {113, "F22"},
    {114, "F23"},
    {115, "F24"},
    {116, "Execute"},
    {117, "Help"},
    {118, "Menu"},
    {119, "Select"},
    {120, "Stop"},
    {121, "Again"},
    {122, "Undo"},
    {123, "Cut"},
    {124, "Copy"},
    {125, "Paste"},
    {126, "Find"},
    {127, "Mute"},
    {128, "VolumeUp"},
    {129, "VolumeDown"},
    {133, "Keypad ,"},
    {134, "Keypad = (AS400)"},
    {153, "AltErase"},
    {154, "SysReq"},
    {155, "Cancel"},
    {156, "Clear"},
    {157, "Prior"},
    {158, "Return"},
    {159, "Separator"},
    {160, "Out"},
    {161, "Oper"},
    {162, "Clear / Again"},
    {163, "CrSel"},
    {164, "ExSel"},
    {176, "Keypad 00"},
    {177, "Keypad 000"},
    {178, "ThousandsSeparator"},
    {179, "DecimalSeparator"},
    {180, "CurrencyUnit"},
    {181, "CurrencySubUnit"},
    {182, "Keypad ("},
    {183, "Keypad )"},
    {184, "Keypad {"},
    {185, "Keypad }"},
    {186, "Keypad Tab"},
    {187, "Keypad Backspace"},
    {188, "Keypad A"},
    {189, "Keypad B"},
    {190, "Keypad C"},
    {191, "Keypad D"},
    {192, "Keypad E"},
    {193, "Keypad F"},
    {194, "Keypad XOR"},
    {195, "Keypad ^"},
    {196, "Keypad %"},
    {197, "Keypad <"},
    {198, "Keypad >"},
    {199, "Keypad &"},
    {200, "Keypad &&"},
    {201, "Keypad |"},
    {202, "Keypad ||"},
    {203, "Keypad :"},
    {204, "Keypad #"},
    {205, "Keypad Space"},
    {206, "Keypad @"},
    {207, "Keypad !"},
    {208, "Keypad MemStore"},
    {209, "Keypad MemRecall"},
    {210, "Keypad MemClear"},
    {211, "Keypad MemAdd"},
    {212, "Keypad MemSubtract"},
    {213, "Keypad MemMultiply"},
    {214, "Keypad MemDivide"},
    {215, "Keypad +/-"},
    {216, "Keypad Clear"},
    {217, "Keypad ClearEntry"},
    {218, "Keypad Binary"},
    {219, "Keypad Octal"},
    {220, "Keypad Decimal"},
    {221, "Keypad Hexadecimal"},
    {224, "Left Ctrl"},
    {225, "Left Shift"},
    {226, "Left Alt"},
    {227, "Left GUI"},
    {228, "Right Ctrl"},
    {229, "Right Shift"},
    {230, "Right Alt"},
    {231, "Right GUI"},
    {257, "ModeSwitch"},
    {258, "AudioNext"},
    {259, "AudioPrev"},
    {260, "AudioStop"},
    {261, "AudioPlay"},
    {262, "AudioMute"},
    {263, "MediaSelect"},
    {264, "WWW"},
    {265, "Mail"},
    {266, "Calculator"},
    {267, "Computer"},
    {268, "AC Search"},
    {269, "AC Home"},
    {270, "AC Back"},
    {271, "AC Forward"},
    {272, "AC Stop"},
    {273, "AC Refresh"},
    {274, "AC Bookmarks"},
    {275, "BrightnessDown"},
    {276, "BrightnessUp"},
    {277, "DisplaySwitch"},
    {278, "KBDIllumToggle"},
    {279, "KBDIllumDown"},
    {280, "KBDIllumUp"},
    {281, "Eject"},
    {282, "Sleep"},
    {283, "App1"},
    {284, "App2"},
    {285, "AudioRewind"},
    {286, "AudioFastForward"},
    {287, "SoftLeft"},
    {288, "SoftRight"},
    {289, "Call"},
    {290, "EndCall"},
};

// In SDL_GameControllerButton and SDL_GameControllerAxis order.
constexpr std::array<const char*, SDL_CONTROLLER_BUTTON_MAX> kButtons = {"a",
                                                                         "b",
                                                                         "x",
                                                                         "y",
                                                                         "back",
                                                                         "guide",
                                                                         "start",
                                                                         "leftstick",
                                                                         "rightstick",
                                                                         "leftshoulder",
                                                                         "rightshoulder",
                                                                         "dpup",
                                                                         "dpdown",
                                                                         "dpleft",
                                                                         "dpright",
                                                                         "misc1",
                                                                         "paddle1",
                                                                         "paddle2",
                                                                         "paddle3",
                                                                         "paddle4",
                                                                         "touchpad"};
// The order is the meaning: "lefty" is at index 1 because SDL_CONTROLLER_AXIS_LEFTY is 1. Moving
// an entry would silently bind another axis, for reading and writing names alike.
constexpr std::array<const char*, SDL_CONTROLLER_AXIS_MAX> kAxes = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// Whole names are compared, so a prefix does not match: "Keypad" is not "Keypad 1", while "left
// ctrl" is "Left Ctrl". Spaces and punctuation must agree exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // tolower is defined only for unsigned char values and EOF, so a plain char that is negative,
    // as in a UTF-8 name, has to be cast first.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The index of `name` in `names`, or -1.
template <size_t N>
int indexOf(const std::array<const char*, N>& names, std::string_view name) {
  const auto* it =
      std::ranges::find_if(names, [&](const char* n) { return sameIgnoringCase(n, name); });
  // The -1 for no match is also the value of SDL_CONTROLLER_BUTTON_INVALID and
  // SDL_CONTROLLER_AXIS_INVALID, which is why the callers can cast the result without a check.
  return it == names.end() ? -1 : static_cast<int>(std::distance(names.begin(), it));
}

}  // namespace

// Walks from the lowest code up, and that order settles duplicates: "Return" stands at 40 and at
// 158, and reading it gives 40. Code 158 therefore does not survive being written as a name and
// read back.
SDL_Scancode scancodeFromName(std::string_view name) {
  // scancodeName gives an empty name for a code it does not know, so reading that back ends here
  // as unknown.
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  for (const KeyName& k : kKeys)
    if (sameIgnoringCase(k.name, name)) return static_cast<SDL_Scancode>(k.code);
  return SDL_SCANCODE_UNKNOWN;
}

// The pointer returned is to a string literal, so it stays valid for the whole run and must not be
// freed. It is never null, unlike the results of the pad versions below.
const char* scancodeName(SDL_Scancode code) {
  // Finds the first row whose code is not below the one asked for, which is right only while kKeys
  // ascends by code. A new key must go in at its place, not at the end.
  const auto* it = std::ranges::lower_bound(kKeys, static_cast<int>(code), {}, &KeyName::code);
  // The row found may belong to a higher code: asking for 100 stops at 101, "Application", and the
  // comparison turns that into "". A code above 290 lands on the end, so that test has to come
  // before the row is read.
  return it != std::end(kKeys) && it->code == code ? it->name : "";
}

// The position in kButtons is the button's value: "B" matches "b" at index 1, which is
// SDL_CONTROLLER_BUTTON_B.
SDL_GameControllerButton padButtonFromName(std::string_view name) {
  return static_cast<SDL_GameControllerButton>(indexOf(kButtons, name));
}

SDL_GameControllerAxis padAxisFromName(std::string_view name) {
  // One sign is dropped and not reported: "+leftx" and "-leftx" both give axis 0, so a caller that
  // cares about the half must look at the sign itself. A second sign stays in the name and makes
  // it unknown. Only this local view is shortened, not the caller's text.
  if (name.starts_with('+') || name.starts_with('-')) name.remove_prefix(1);
  return static_cast<SDL_GameControllerAxis>(indexOf(kAxes, name));
}

// Both ends are checked, since SDL_CONTROLLER_BUTTON_INVALID is -1 and SDL_CONTROLLER_BUTTON_MAX
// is one past the last entry. Callers must test for nullptr before making a string of the result.
const char* padButtonName(SDL_GameControllerButton button) {
  return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? kButtons[button] : nullptr;
}

// Gives the bare axis name, without a sign, so a half axis read by padAxisFromName does not get
// its "+" or "-" back here.
const char* padAxisName(SDL_GameControllerAxis axis) {
  return axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX ? kAxes[axis] : nullptr;
}

}  // namespace engine
