/*
 * Opens and closes SDL's audio for the process, with a flag that refuses a second device while one
 * is open. The flag is set only once opening has succeeded, and the destructor clears it last.
 */
#include "engine/audio/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

namespace {
bool deviceOpen = false;
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& error) {
  if (deviceOpen) {
    error = "the sound device is already in use";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::string codecProblem;
  // A missing decoder does not fail the open; the text is kept for the caller to log.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    codecProblem = std::string("no Ogg Vorbis decoder (") + Mix_GetError() + ")";
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // Uses the format reported by the mixer: 22050 Hz, 2 channels and 16 bits make 88200 bytes per
  // second.
  Mix_QuerySpec(&frequency, &format, &channels);
  const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  deviceOpen = true;
  return std::unique_ptr<MixerDevice>(
      new MixerDevice(frequency * channels * bytesPerSample, std::move(codecProblem)));
}

MixerDevice::~MixerDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

}  // namespace engine
