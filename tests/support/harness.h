#pragma once
// The test harness: drives the real runtime headless the way a player and
// the automation script do. Each harness starts from a fresh runtime (stage,
// virtual clock, timers, tweens), a seeded random source and an empty store
// folder of its own, and cleans up after itself.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/display/display_object.h"
#include "platform/headless/driver.h"

namespace testsupport {

class Harness {
 public:
  explicit Harness(std::uint64_t seed = 1);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  platform::Driver& driver() { return driver_; }
  const std::filesystem::path& storeDir() const { return storeDir_; }

  void tap(const std::string& path) { driver_.tap(path); }
  bool tapIf(const std::string& path) { return driver_.tapIf(path); }
  void tapAt(double x, double y) { driver_.tapAt(x, y); }
  void frames(int n) { driver_.frames(n); }
  void wait(double ms) { driver_.wait(ms); }
  void until(const std::string& path, double ms) { driver_.until(path, ms); }
  void keyBack() { driver_.keyBack(); }
  std::string text(const std::string& path) { return driver_.text(path); }
  int frame(const std::string& path) { return driver_.frame(path); }
  bool visible(const std::string& path);
  platform::DisplayObject& find(const std::string& path) { return driver_.find(path); }
  platform::DisplayObject* tryFind(const std::string& path) { return driver_.tryFind(path); }
  std::string print(const std::string& path) { return driver_.print(path); }
  // Runs script lines (as the --script option would) and answers their output;
  // a failing line fails the test.
  std::string script(const std::string& lines);

 private:
  std::filesystem::path storeDir_;
  platform::Driver driver_;
};

// A fresh empty folder under the system's temp folder, removed by the caller.
std::filesystem::path makeTempDir(const std::string& prefix);

}  // namespace testsupport
