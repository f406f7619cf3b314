#pragma once
// Starting and stopping the sound output, and delivering completions.
//
// initSound() picks the backend: the audio device through SDL_mixer, or the
// silent backend under --headless or when no device opens (then one debug
// line says so and the game runs silent). Until initSound() is called the
// silent backend is used, so tests need no set-up.
//
// Completions are delivered by pumpSoundEvents(), which the frame loop calls
// once a tick after the clock has moved: each channel that ended since the
// last call dispatches SoundComplete, in the order they ended.
#include <functional>
#include <string_view>

namespace platform {

struct SoundOptions {
  bool headless = false;  // always silent
  // The time that channels and the silent backend go by; empty: the
  // runtime's clock.
  std::function<double()> nowMs;
};

void initSound(SoundOptions options = {});
// Stops every channel (none completes) and closes the audio device; the
// silent backend serves any later sound.
void shutdownSound();

void pumpSoundEvents();

// Renders a generated sound on a thread of its own while the game goes on,
// when it will be heard (a window with an audio device); under --headless
// or without a device, nothing happens. A voice of that sound started
// before its samples are ready begins playing on the first tick after they
// are.
void prepareSound(std::string_view name);

// The name of the backend in use: "sdl-mixer" or "silent".
std::string_view soundBackendName();
// Channels playing now.
int playingSoundCount();

}  // namespace platform
