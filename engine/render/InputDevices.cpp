/*
 * Gathers held keys and open game controllers into one RawInput. Keys change only through events
 * passed to handle and through releaseAll, while pad axes and buttons are read from SDL at each
 * poll. Controllers are kept by SDL instance id, which stays with a device while it is connected,
 * unlike its index.
 */
#include "engine/render/InputDevices.h"

#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"

namespace engine {
namespace {

// SDL axes run from -32768 to 32767, so a full negative push comes out a hair beyond -1;
// InputMapper clamps the axes it uses as amounts.
constexpr float kAxisScale = 1.0f / 32767.0f;
// The community's full mapping list is well under a megabyte.
constexpr std::uintmax_t kMappingFileLimit = std::uintmax_t{8} << 20;

std::string padName(SDL_GameController* pad) {
  const char* name = SDL_GameControllerName(pad);
  return name != nullptr ? name : "unnamed controller";
}

}  // namespace

InputDevices::~InputDevices() {
  for (auto& [id, pad] : pads_)
    SDL_GameControllerClose(pad);
}

int InputDevices::addMappings(const std::filesystem::path& file) {
  // SDL sizes its buffer from the file without checking what the file is; it gets bytes only.
  std::string text;
  try {
    text = readFileWhole(file, kMappingFileLimit);
  } catch (const FileReadError& e) {
    log_->warning("Gamepad mappings not read from " + file.string() + ": " + e.problem());
    return -1;
  }
  // SDL reads straight from `text`, which must outlive this call; the final 1 has SDL free the
  // stream wrapper.
  const int added = SDL_GameControllerAddMappingsFromRW(
      SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1);
  if (added < 0)
    log_->warning("Gamepad mappings not read from " + file.string() + ": " + SDL_GetError());
  return added;
}

void InputDevices::openConnected() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i) != SDL_FALSE) open(i);
}

void InputDevices::open(int deviceIndex) {
  // A pad found by openConnected may also have an added event waiting. SDL counts opens, so a
  // second one would need a second close.
  if (pads_.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) {
    log_->warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  pads_[id] = pad;
  log_->info("Gamepad connected: " + padName(pad));
}

void InputDevices::close(SDL_JoystickID id) {
  const auto it = pads_.find(id);
  if (it == pads_.end()) return;
  log_->info("Gamepad disconnected: " + padName(it->second));
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
}

void InputDevices::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      raw_.keys.insert(event.key.keysym.scancode);
      break;
    case SDL_KEYUP:
      raw_.keys.erase(event.key.keysym.scancode);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index when a pad is added but an instance id when one is removed.
      open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      break;
    default:
      break;
  }
}

const RawInput& InputDevices::poll() {
  // Rebuilt in instance id order at each poll, so a pad's position in the list can shift when
  // another leaves. The reference returned is to this same object, which the next poll overwrites.
  raw_.pads.clear();
  for (const auto& [id, pad] : pads_) {
    RawInput::Pad& p = raw_.pads.emplace_back();
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
      p.axes[a] = static_cast<float>(
                      SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a))) *
                  kAxisScale;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      p.buttons[b] =
          SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)) != 0;
  }
  return raw_;
}

}  // namespace engine
