#pragma once
// What the player is told about the save store. At the start of a run, in a
// notice on the title and in one line on standard error: a save file that
// could not be read, set aside, and what came back of it; saved values that
// are damaged; a run that keeps no progress (another running game holds the
// store, or it cannot be used or written). Later in the run: a save that
// could not be written, told once until saving works again.
#include <string>
#include <vector>

namespace platform {
class Store;
}

namespace game {

// Looks the freshly opened store over for damaged values and listens for
// its failed writes (part of the class set-up of index).
void watchStore(platform::Store& store);

// The title's notice, a sentence a line; empty when there is nothing to tell.
std::string storeNoticeText();
// The line for standard error, without its "cardleague: "; empty when there
// is nothing to tell. `dir` names the store's folder as the player gave it.
std::string storeWarningLine(const std::string& dir);

// The notice over the current screen when a save could not be written.
inline constexpr const char* kSaveFailedNotice = "进度未能保存，游戏会在下次存档时再试。";

// The player's names for the progress under these keys ("金币"), each once,
// in the order the progress is listed; keys that hold no progress are left out.
std::vector<std::string> progressNames(const std::vector<std::string>& keys);

}  // namespace game
