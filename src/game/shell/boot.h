#pragma once
// Bringing the game up on the runtime: the art and text, the sounds, the
// adverts, the shared statics with the save store, the root on the stage;
// and what the game adds to the automation driver.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/driver.h"
#include "platform/headless/options.h"
#include "platform/sdl/window.h"

namespace game {

// Everything up to the root's first frame. Throws when the game cannot start
// (no font, say), with a message for the player.
void boot(const platform::Options& options);
// One line for standard error when the save file was damaged and set aside,
// when saved values are damaged, or when this run keeps no progress (another
// running game holds the store, or it cannot be used or written); empty
// otherwise.
std::string storeWarning(const platform::Options& options);
// The commands that need the game: state, store, open, screenshot.
void installDriverHooks(platform::DriverHooks& hooks);
// The game's window: its title is the game's name.
platform::WindowOptions windowOptions();
// Opens the window and runs the frame loop until the player closes it or
// the game exits; answers the exit code.
int runWindow();
// Takes the game off the stage.
void shutdown();

// The shared statics set up with the store in storeDir, and a new root on
// the stage (the part of boot() that tests run).
class index;
std::shared_ptr<index> startRoot(const std::filesystem::path& storeDir);

// The screens `open CLASS` can build, by class name.
void registerScreen(const std::string& className, std::function<void()> open);
// The running root that `open CLASS` builds on; a platform::DriverError
// naming the class when none is running.
index& rootToOpen(const std::string& className);

}  // namespace game
