#pragma once
// The headless driver: what the automation script and the test harness do to
// the running game. Every operation reports a failure by throwing
// DriverError with a one-line description; the script runner turns that into
// an error line and exit status 3, the test harness into a test failure.
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

#include "platform/display/display_object.h"

namespace platform {

// The most a script line may ask for: N of `frames N`, and MS of `wait MS`
// and `until PATH MS` (about 24 days of the game's clock). A line outside
// 0 .. these is an error, never run.
inline constexpr int kMostScriptFrames = 2147483647;
inline constexpr int kMostScriptMs = 2147483647;

class DriverError : public std::runtime_error {
 public:
  explicit DriverError(const std::string& message) : std::runtime_error(message), message_(message) {}
  // The whole message, NUL bytes included (what() stops at the first).
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// What the game adds to the driver: commands that need game knowledge.
// A hook left empty makes its command answer that it is not available yet.
struct DriverHooks {
  std::function<std::string()> state;                         // `state` lines
  std::function<std::string()> store;                         // `store` lines
  std::function<void(const std::string& className)> open;     // throws DriverError when it cannot
  std::function<void(const std::string& file)> screenshot;    // throws DriverError when it cannot
};

class Driver {
 public:
  // `tick` runs one frame of the game; `msPerTick` tells how long one is.
  Driver(DisplayObject& root, std::function<void()> tick, std::function<double()> msPerTick);

  DriverHooks& hooks() { return hooks_; }
  // Once `stop` answers true (the run was asked to end: the game's exit, a
  // closed window, SIGTERM), `frames`, `wait` and `until` run no more ticks
  // and return at once, so the script ends after its current line.
  void stopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }

  DisplayObject& find(const std::string& path);      // throws when missing
  DisplayObject* tryFind(const std::string& path);   // null when missing
  void tap(const std::string& path);
  bool tapIf(const std::string& path);
  void tapAt(double x, double y);
  // Focuses the text input at path and types text into it.
  void typeText(const std::string& path, const std::string& text);
  // Presses PATH where a tap would land, moves the pointer to (x, y) in one
  // step, runs one frame with the pointer held there, and releases.
  void drag(const std::string& path, double x, double y);
  bool dragIf(const std::string& path, double x, double y);
  void frames(int n);
  void wait(double ms);
  void until(const std::string& path, double ms);
  void keyBack();
  std::string print(const std::string& path);
  std::string tree();
  std::string state();
  std::string store();
  void open(const std::string& className);
  void screenshot(const std::string& file);
  // expect PATH text|frame|visible VALUE
  void expect(const std::string& path, const std::string& what, const std::string& value);

  // Reads of one object, for tests.
  std::string text(const std::string& path);
  int frame(const std::string& path);

  // Runs one script line; output lines go to `out`. Blank lines and lines
  // starting with '#' do nothing.
  void runLine(const std::string& line, std::ostream& out);

 private:
  DisplayObject& root_;
  std::function<void()> tick_;
  std::function<double()> msPerTick_;
  std::function<bool()> stop_;
  DriverHooks hooks_;

  bool stopped() const { return stop_ && stop_(); }
};

// Runs a whole script; answers the process exit status: 0 when every line
// ran, 3 after the first failing line (reported on `err` as
// "script line N: problem"), or the game's own exit code when the game asked
// to exit during the script.
int runScript(Driver& driver, std::istream& script, std::ostream& out, std::ostream& err,
              std::function<bool()> exitRequested = {});

}  // namespace platform
