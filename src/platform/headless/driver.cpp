/*
 * Turns the lines of an automation script into taps, drags, key presses, frame ticks and queries
 * on a running game. runScript hands each line to Driver::runLine, which splits it into words,
 * checks their count and calls the matching Driver method. Those methods look objects up by path
 * under root_ at the time of the call, send input through the stage and run game frames through
 * tick_. A failure travels up as an exception to runScript, which reports it with the line number
 * and stops.
 */
#include "platform/headless/driver.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "platform/events/event.h"
#include "platform/headless/tree_query.h"
#include "platform/system/printable.h"
#include "platform/system/whole_number.h"

namespace platform {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The rest of the line after the first `skip` words, with one leading space
// removed: lets `expect … text VALUE` compare texts that hold spaces.
std::string restAfterWords(const std::string& line, int skip) {
  // After each round pos stands on the blank that ends the word just skipped, so only that one
  // blank is dropped at the end. For "type a/b  hi" with skip 2 the result is " hi", its second
  // space kept. A line that ends with the last skipped word gives an empty string.
  std::size_t pos = 0;
  for (int i = 0; i < skip; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  return pos + 1 <= line.size() ? line.substr(pos + 1) : std::string{};
}

double parseNumber(const std::string& word, const char* what) {
  try {
    std::size_t used = 0;
    double v = std::stod(word, &used);
    // stod stops at the first character it cannot use, so "12px" would pass as 12 without the
    // length check. It also accepts "inf" and "nan", which isfinite turns away. The throw lands in
    // the catch below, so every bad number gives the same message.
    if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
    return v;
  } catch (const std::exception&) {
    throw DriverError(std::string(what) + " must be a number, not '" + word + "'");
  }
}

// `frames N`: a count of ticks, its fraction dropped.
int parseFrameCount(const std::string& word) {
  std::optional<int> n = truncatedIn(parseNumber(word, "N"), 0, kMostScriptFrames);
  if (!n) throw DriverError("N must be from 0 to " + std::to_string(kMostScriptFrames) + ", not '" + word + "'");
  return *n;
}

// `wait MS`, `until PATH MS`: milliseconds of the game's clock.
double parseDuration(const std::string& word) {
  double ms = parseNumber(word, "MS");
  if (ms < 0 || ms > kMostScriptMs)
    throw DriverError("MS must be from 0 to " + std::to_string(kMostScriptMs) + ", not '" + word + "'");
  return ms;
}

// The number of ticks that cover `ms` on the game's clock.
int ticksFor(double ms, double msPerTick) {
  // wait and until can be called without parseDuration, so the range is checked here too. Written
  // as a negated range, the test also rejects NaN.
  if (!(ms >= 0 && ms <= kMostScriptMs)) throw DriverError("MS must be from 0 to " + std::to_string(kMostScriptMs));
  // Part of a tick counts as a whole one: 100 ms at 40 ms per tick is 2.5, so 3 ticks. The 1e-9
  // absorbs rounding in the division, so a quotient a hair above 6 gives 6 and not 7.
  std::optional<int> n = truncatedIn(std::ceil(ms / msPerTick - 1e-9), 0, kMostScriptFrames);
  if (!n) throw DriverError(shortNumber(ms) + " ms is more ticks than a script may run");
  return *n;
}

void needArgs(const std::vector<std::string>& w, std::size_t n, const char* usage) {
  if (w.size() != n + 1) throw DriverError(std::string("usage: ") + usage);
}

}  // namespace

Driver::Driver(DisplayObject& root, std::function<void()> tick, std::function<double()> msPerTick)
    : root_(root), tick_(std::move(tick)), msPerTick_(std::move(msPerTick)) {}

DisplayObject* Driver::tryFind(const std::string& path) { return resolvePath(root_, path); }

DisplayObject& Driver::find(const std::string& path) {
  if (DisplayObject* o = tryFind(path)) return *o;
  throw DriverError("no visible object at '" + path + "'");
}

void Driver::tap(const std::string& path) {
  DisplayObject& obj = find(path);
  Point p;
  std::string why;
  if (!tapPointFor(root_, obj, &p, &why)) throw DriverError("cannot tap '" + path + "': " + why);
  tapAt(p.x, p.y);
}

bool Driver::tapIf(const std::string& path) {
  DisplayObject* obj = tryFind(path);
  Point p;
  std::string why;
  if (!obj || !tapPointFor(root_, *obj, &p, &why)) return false;
  tapAt(p.x, p.y);
  return true;
}

void Driver::tapAt(double x, double y) { stage().tap({x, y}); }

void Driver::drag(const std::string& path, double x, double y) {
  DisplayObject& obj = find(path);
  Point from;
  std::string why;
  if (!tapPointFor(root_, obj, &from, &why)) throw DriverError("cannot drag '" + path + "': " + why);
  stage().pointerDown(from);
  stage().pointerMove({x, y});
  tick_();
  stage().pointerUp({x, y});
}

bool Driver::dragIf(const std::string& path, double x, double y) {
  DisplayObject* obj = tryFind(path);
  Point from;
  std::string why;
  if (!obj || !tapPointFor(root_, *obj, &from, &why)) return false;
  drag(path, x, y);
  return true;
}

void Driver::frames(int n) {
  if (n < 0) throw DriverError("frames must not be negative");
  for (int i = 0; i < n && !stopped(); ++i) tick_();
}

void Driver::wait(double ms) {
  if (ms < 0) throw DriverError("wait must not be negative");
  // The tick length is read once, so a change of frame rate during the wait does not alter the
  // number of ticks.
  frames(ticksFor(ms, msPerTick_()));
}

void Driver::until(const std::string& path, double ms) {
  const int limit = ticksFor(ms, msPerTick_());
  // Looks before each tick and once more after the last: 100 ms at 40 ms per tick allows 3 ticks
  // and 4 looks, and 0 ms looks once without a tick. The path is resolved anew each time, since a
  // tick may create or destroy the object.
  for (int i = 0;; ++i) {
    DisplayObject* o = tryFind(path);
    if (o && visibleOnScreen(*o)) return;
    if (stopped()) return;  // the run ends after this line; nothing is left to wait for
    if (i >= limit) break;
    tick_();
  }
  throw DriverError("'" + path + "' did not show within " + shortNumber(ms) + " ms");
}

void Driver::keyBack() { stage().keyDown(kBackKey); }

std::string Driver::print(const std::string& path) {
  DisplayObject* o = tryFind(path);
  if (!o) throw DriverError("no visible object at '" + path + "'");
  return describe(*o);
}

std::string Driver::tree() { return describeTree(root_); }

std::string Driver::state() {
  // Calling an empty std::function would throw bad_function_call, so the hook is tested first to
  // give a message that names the command.
  if (!hooks_.state) throw DriverError("'state' is not available: the game has not registered its state");
  return hooks_.state();
}

std::string Driver::store() {
  if (!hooks_.store) throw DriverError("'store' is not available: the game has no store open");
  return hooks_.store();
}

void Driver::open(const std::string& className) {
  if (!hooks_.open) throw DriverError("'open' is not available: no screens are registered");
  hooks_.open(className);
}

void Driver::screenshot(const std::string& file) {
  if (!hooks_.screenshot) throw DriverError("'screenshot' is not available: no renderer is installed");
  hooks_.screenshot(file);
}

std::string Driver::text(const std::string& path) {
  auto* tf = dynamic_cast<TextField*>(&find(path));
  if (!tf) throw DriverError("'" + path + "' is not a text field");
  return tf->text();
}

void Driver::typeText(const std::string& path, const std::string& text) {
  auto* input = dynamic_cast<TextInput*>(&find(path));
  if (!input) throw DriverError("'" + path + "' is not a text input");
  input->focus();
  input->type(text);
}

int Driver::frame(const std::string& path) {
  auto* clip = dynamic_cast<Clip*>(&find(path));
  if (!clip) throw DriverError("'" + path + "' is not a clip");
  return clip->currentFrame();
}

void Driver::expect(const std::string& path, const std::string& what, const std::string& value) {
  std::string actual;
  if (what == "text") {
    actual = text(path);
  } else if (what == "frame") {
    actual = std::to_string(frame(path));
  } else if (what == "visible") {
    DisplayObject* o = tryFind(path);
    // A missing object counts as not visible here, while text and frame throw for it. That lets a
    // script expect 0 for something already gone.
    actual = (o && visibleOnScreen(*o)) ? "1" : "0";
  } else {
    throw DriverError("expect takes text, frame or visible, not '" + what + "'");
  }
  // Values are compared as strings: frame 7 matches "7" but not "07", and visible matches only "1"
  // or "0".
  if (actual != value)
    throw DriverError("expected " + what + " of '" + path + "' to be \"" + value + "\", it is \"" + actual + "\"");
}

void Driver::runLine(const std::string& rawLine, std::ostream& out) {
  std::string line = rawLine;
  // Splitting into words would drop the carriage return of a CRLF line anyway, but restAfterWords
  // keeps it, and it would end up in typed or expected text.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  auto w = splitWords(line);
  if (w.empty() || w[0][0] == '#') return;
  const std::string& cmd = w[0];
  if (cmd == "tap") {
    needArgs(w, 1, "tap PATH");
    tap(w[1]);
  } else if (cmd == "tapif") {
    needArgs(w, 1, "tapif PATH");
    // The answer is dropped, so the script goes on whether or not the tap happened.
    tapIf(w[1]);
  } else if (cmd == "tapat") {
    needArgs(w, 2, "tapat X Y");
    tapAt(parseNumber(w[1], "X"), parseNumber(w[2], "Y"));
  } else if (cmd == "drag") {
    needArgs(w, 3, "drag PATH X Y");
    drag(w[1], parseNumber(w[2], "X"), parseNumber(w[3], "Y"));
  } else if (cmd == "dragif") {
    needArgs(w, 3, "dragif PATH X Y");
    dragIf(w[1], parseNumber(w[2], "X"), parseNumber(w[3], "Y"));
  } else if (cmd == "frames") {
    needArgs(w, 1, "frames N");
    frames(parseFrameCount(w[1]));
  } else if (cmd == "wait") {
    needArgs(w, 1, "wait MS");
    wait(parseDuration(w[1]));
  } else if (cmd == "until") {
    needArgs(w, 2, "until PATH MS");
    until(w[1], parseDuration(w[2]));
  } else if (cmd == "key") {
    needArgs(w, 1, "key back");
    if (w[1] != "back") throw DriverError("the only key is 'back', not '" + w[1] + "'");
    keyBack();
  } else if (cmd == "print") {
    needArgs(w, 1, "print PATH");
    out << print(w[1]) << '\n';
  } else if (cmd == "tree") {
    needArgs(w, 0, "tree");
    out << tree();
  } else if (cmd == "store") {
    needArgs(w, 0, "store");
    out << store();
  } else if (cmd == "state") {
    needArgs(w, 0, "state");
    out << state();
  } else if (cmd == "open") {
    needArgs(w, 1, "open CLASS");
    open(w[1]);
  } else if (cmd == "type") {
    if (w.size() < 3) throw DriverError("usage: type PATH TEXT");
    typeText(w[1], restAfterWords(line, 2));
  } else if (cmd == "screenshot") {
    needArgs(w, 1, "screenshot FILE");
    screenshot(w[1]);
  } else if (cmd == "expect") {
    if (w.size() < 4) throw DriverError("usage: expect PATH text|frame|visible VALUE");
    // For text the value is the rest of the line with its inner spaces; frame and visible take
    // exactly one word, which the next check enforces.
    std::string value = w[2] == "text" ? restAfterWords(line, 3) : w[3];
    if (w[2] != "text" && w.size() != 4) throw DriverError("usage: expect PATH text|frame|visible VALUE");
    expect(w[1], w[2], value);
  } else {
    throw DriverError("unknown command '" + cmd + "'");
  }
  // Hands over the output of this line before the next one is read, for a reader that feeds the
  // script step by step. A line that throws does not get here; reportScriptError flushes for it.
  out.flush();
}

namespace {
int reportScriptError(int number, const std::string& problem, std::ostream& out, std::ostream& err) {
  // Earlier output goes out before the error, which keeps the order when both streams end in the
  // same place.
  out.flush();
  err << "script line " << number << ": " << printable(problem) << '\n';
  return 3;
}
}  // namespace

int runScript(Driver& driver, std::istream& script, std::ostream& out, std::ostream& err,
              std::function<bool()> exitRequested) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      driver.runLine(line, out);
    } catch (const DriverError& e) {
      // Caught ahead of std::exception, its base class, because message() keeps text after a NUL
      // byte that what() would cut off.
      return reportScriptError(number, e.message(), out, err);
    } catch (const std::exception& e) {
      return reportScriptError(number, e.what(), out, err);
    }
    // Asked only after a line succeeded, so a failing line gives 3 even if it also requested an
    // exit. A request made by the last line still gives -1, not 0.
    if (exitRequested && exitRequested()) return -1;
  }
  return 0;
}

}  // namespace platform
