#pragma once

// SDL's enums alone: these names need no SDL library at run time.
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <string_view>

namespace engine {

// The names of keys and gamepad inputs exactly as SDL 2 gives and reads them (the names the
// bindings files hold), answered from the game's own table so that a headless run reads and
// writes bindings without loading the desktop's libraries. Reading ignores case, as SDL does.

// SDL_SCANCODE_UNKNOWN for a name no key has.
SDL_Scancode scancodeFromName(std::string_view name);
// "" for a code without a name.
const char* scancodeName(SDL_Scancode code);

// SDL_CONTROLLER_BUTTON_INVALID / SDL_CONTROLLER_AXIS_INVALID for an unknown name; an axis
// name may carry a leading "+" or "-" (a half axis in SDL's mappings).
SDL_GameControllerButton padButtonFromName(std::string_view name);
SDL_GameControllerAxis padAxisFromName(std::string_view name);
// nullptr for a code outside the layout.
const char* padButtonName(SDL_GameControllerButton button);
const char* padAxisName(SDL_GameControllerAxis axis);

}  // namespace engine
