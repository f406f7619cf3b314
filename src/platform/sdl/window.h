#pragma once
// The game in a real window: SDL2 shows the stage drawn by the software
// renderer (the same pixels as headless screenshots), letterboxed into a
// resizable window, and feeds the stage its input:
// - mouse and touch (one finger) -> Stage::pointerDown/Move/Up at the
//   logical point under them (presses on the black bars are ignored);
// - Escape and the Android back key -> stage().keyDown(kBackKey);
// - focus gained / lost -> stage().activate() / deactivate().
// Closing the window ends the loop with exit code 0; an exit the game asks
// for (platform::requestExit) ends it with that code.
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace platform {

struct WindowOptions {
  std::string title;                // the window's title, the program's name
  int width = 1024, height = 768;  // the window's first size
  bool vsync = true;
  bool realTime = true;             // switch the clock to real time while the window runs
};

// Runs the frame loop in a window until it is closed or the game asks to
// exit: `tickOnce` runs at the clock's frame rate (catching up at most a few
// ticks after a stall), and after each tick the stage is drawn. Returns the
// exit code. Throws std::runtime_error, with a message for the player, when
// no window can be opened (no display, or SDL fell back to a driver that
// shows nothing without being asked for it by SDL_VIDEODRIVER).
int runWindow(const std::function<void()>& tickOnce = runTick, const WindowOptions& options = {});

// Shows a run that something else drives, such as a script: `run` gets a
// tick function that waits until the next tick falls due at the clock's
// frame rate (real time; the clock itself is left as it is), runs
// `tickOnce` and then shows the stage as runWindow does. Closing the window
// or SIGTERM asks the run to exit (platform::requestExit); from then on the
// tick function runs nothing, and `run` is expected to end soon (a Driver
// stops with stopWhen(exitRequested)). Returns what `run` returns; throws
// as runWindow does.
int runShown(const std::function<int(const std::function<void()>& tick)>& run, const std::function<void()>& tickOnce = runTick,
             const WindowOptions& options = {});

}  // namespace platform
