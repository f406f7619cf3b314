#pragma once
// A hero-record number: absent, or a double that may be NaN.
//
// The game's arithmetic follows the loose rules of its records: adding to an
// absent field gives NaN, every ordering or equality test involving absent or
// NaN is false, storing into a whole-number slot truncates toward zero to a
// 32-bit integer (NaN and absent give 0), and writing one out gives
// "undefined", "NaN" or the shortest decimal form. What a player reads on a
// card, panel or notice never holds those words: a value without a number
// shows there as a dash.
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace velk {

// What a player reads for a value that has no number (absent, not a number,
// infinite): the same dash that the hero cards show.
inline constexpr std::string_view kShownMissing = "—";

class Num {
 public:
  constexpr Num() = default;  // absent
  constexpr Num(double v) : present_(true), value_(v) {}  // NOLINT: implicit by design
  static constexpr Num absent() { return Num(); }

  constexpr bool present() const { return present_; }
  constexpr bool isAbsent() const { return !present_; }
  // True when present and NaN.
  bool isNaN() const;
  // True when present and neither NaN nor infinite.
  bool isFinite() const;
  // The double value; NaN when absent.
  constexpr double value() const { return present_ ? value_ : std::numeric_limits<double>::quiet_NaN(); }

  // Truncation toward zero, wrapped to 32 bits; NaN, infinities and absent give 0.
  std::int32_t toInt() const;
  // "undefined", "NaN", "Infinity", "-Infinity" or the shortest decimal that reads back exactly.
  std::string toString() const;
  // The value as a player reads it on a card, panel or notice: rounded to
  // one decimal place ("1517.5", never "1517.5000000000002"), and
  // kShownMissing where toString() would give "undefined", "NaN" or an infinity.
  std::string toShownText() const;

  friend Num operator+(Num a, Num b) { return Num(a.value() + b.value()); }
  friend Num operator-(Num a, Num b) { return Num(a.value() - b.value()); }
  friend Num operator*(Num a, Num b) { return Num(a.value() * b.value()); }
  friend Num operator/(Num a, Num b) { return Num(a.value() / b.value()); }
  Num operator-() const { return Num(-value()); }
  Num& operator+=(Num b) { return *this = *this + b; }
  Num& operator-=(Num b) { return *this = *this - b; }

  // Changes in place, without a branch on the value (a battle's counts and
  // lives change unpredictably from round to round).
  // One round off a count: 1 less while above 0, otherwise as it is (an
  // absent count stays absent, a not-a-number one stays not a number).
  void countDown() { value_ -= zeroUnless(value_ > 0, 1.0); }
  // A value at or below 0 becomes 0 (-0 included); not a number and absent stay as they are.
  void zeroIfAtOrBelow0() { value_ = zeroUnless(!(value_ <= 0), value_); }
  // Present from now on, and 0 unless at or above 0: absent, not a number and
  // values below 0 become 0.
  void zeroUnlessAtOrAbove0() {
    present_ = true;
    value_ = zeroUnless(value_ >= 0, value_);
  }

  // Comparisons: false whenever either side is absent or NaN. Written without
  // short cuts, so that they compile without branches.
  friend bool operator==(Num a, Num b) { return a.present_ & b.present_ & (a.value_ == b.value_); }
  friend bool operator<(Num a, Num b) { return a.present_ & b.present_ & (a.value_ < b.value_); }
  friend bool operator<=(Num a, Num b) { return a.present_ & b.present_ & (a.value_ <= b.value_); }
  friend bool operator>(Num a, Num b) { return b < a; }
  friend bool operator>=(Num a, Num b) { return b <= a; }

  // Exact identity: both absent, or both present with the same bits of meaning
  // (NaN equals NaN). For tests, codecs and shown texts, not for game rules.
  bool same(Num other) const;

 private:
  // `value` where `keep` holds, else 0, chosen by a mask rather than a branch.
  static double zeroUnless(bool keep, double value) {
    const std::uint64_t mask = 0 - static_cast<std::uint64_t>(keep);  // all ones or all zeros
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) & mask);
  }

  bool present_ = false;
  double value_ = 0.0;  // 0 while absent
};

// Shortest round-trip decimal of a double, in the form a script runtime shows
// numbers: "3", "0.5", "1e+21", "NaN", "Infinity".
std::string formatNumber(double v);
// The same rounded to one decimal place, halves away from zero: "1517.5",
// "2400", "0.3"; a value that rounds to zero shows "0"; NaN and the
// infinities show kShownMissing.
std::string formatShownNumber(double v);

// A value's shown text (Num::toShownText), formatted again only when the
// value changes: for a number shown on every frame.
class ShownText {
 public:
  // Formats n unless it is the value formatted last; true when it formatted.
  bool update(Num n);
  const std::string& text() const { return text_; }
  const std::string& of(Num n) {
    update(n);
    return text_;
  }

 private:
  bool filled_ = false;
  Num last_;
  std::string text_;
};

}  // namespace velk
