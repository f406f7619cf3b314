#pragma once
// The command line of the game binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
  bool headless = false;
  std::string storeDir;                 // empty: the user's data folder
  std::optional<std::uint64_t> seed;    // empty: seeded from the system
  std::string lang;                     // empty: the system language
  std::string script;                   // FILE, or "-" for standard input
  std::string screenshot;               // write a PNG after one second and exit
  std::string logFile;                  // debug log destination; empty: stderr
  bool window = false;                  // show a --script or --screenshot run in a window
  bool help = false;
};

// Parses argv[1..]. On a bad command line answers nullopt and sets *error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usageText();

}  // namespace platform
