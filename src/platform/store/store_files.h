#pragma once
// The calls that change a save store's files outside SQLite (renames,
// removals, syncs, the lock file), made durable where the order of steps
// matters: a rename is on disk once its folder is synced, a file once it is.
// Each call reports itself first to a hook that tests set, so that a test
// can stop a start-up before any one of them.
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace platform::storefiles {

// The companions SQLite may leave beside a database file.
inline constexpr std::string_view kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
// True when a journal, WAL or shared-memory file lies beside `file`.
bool hasCompanion(const std::filesystem::path& file);

// Tests only: called before each call of this file that changes a file or a
// folder, with what the call does; empty to stop.
void setChangeHookForTests(std::function<void(std::string_view what)> hook);
// Reports a change about to be made (for the store's own calls outside this file).
void beforeChange(std::string_view what);

// Renames without replacing: false (ec set) when `to` exists already.
bool renameNew(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
// Removes the file and its companions; true when none of them is left.
bool removeWithCompanions(const std::filesystem::path& file);
// fsync of the file, and of the folder that names it.
bool syncFile(const std::filesystem::path& file);
bool syncFolder(const std::filesystem::path& folder);
bool makeFolders(const std::filesystem::path& folder, std::error_code& ec);

}  // namespace platform::storefiles
