#include "game/velk/num.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace velk {

namespace {

// The shortest round-trip digits of a finite, non-zero, positive double and
// its decimal point position: value = 0.DIGITS x 10^point.
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal shortestDecimal(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
  if (ec != std::errc()) return {"0", 1};
  std::string text(buffer, end);  // "d.ddde+XX"
  std::size_t e = text.find('e');
  Decimal d;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits += text[i];
  }
  d.point = std::atoi(text.c_str() + e + 1) + 1;
  return d;
}

std::string exponentForm(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  int exponent = d.point - 1;
  out += exponent < 0 ? "e-" : "e+";
  out += std::to_string(std::abs(exponent));
  return out;
}

// Lays out the digits as a script runtime does: plain notation from 1e-6
// up to (but not including) 1e21, exponent notation outside.
std::string layOut(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  const int n = d.point;
  if (k <= n && n <= 21) return d.digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (0 < n && n <= 21) return d.digits.substr(0, static_cast<std::size_t>(n)) + "." + d.digits.substr(static_cast<std::size_t>(n));
  if (-6 < n && n <= 0) return "0." + std::string(static_cast<std::size_t>(-n), '0') + d.digits;
  return exponentForm(d);
}

}  // namespace

bool Num::isNaN() const { return present_ && std::isnan(value_); }

bool Num::isFinite() const { return present_ && std::isfinite(value_); }

std::int32_t Num::toInt() const {
  if (!isFinite()) return 0;
  // Inside the 32-bit range the cast truncates toward zero as the wrap below would.
  if (value_ > -2147483649.0 && value_ < 2147483648.0) return static_cast<std::int32_t>(value_);
  constexpr double kTwo32 = 4294967296.0;
  double wrapped = std::fmod(std::trunc(value_), kTwo32);  // exact for doubles
  if (wrapped < 0) wrapped += kTwo32;
  if (wrapped >= kTwo32 / 2) wrapped -= kTwo32;
  return static_cast<std::int32_t>(wrapped);
}

std::string Num::toString() const {
  if (!present_) return "undefined";
  return formatNumber(value_);
}

std::string Num::toShownText() const {
  if (!present_) return std::string(kShownMissing);
  return formatShownNumber(value_);
}

bool Num::same(Num other) const {
  if (present_ != other.present_) return false;
  if (!present_) return true;
  if (std::isnan(value_) || std::isnan(other.value_)) return std::isnan(value_) && std::isnan(other.value_);
  return value_ == other.value_;
}

std::string formatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";  // also -0
  // A whole number of up to ten digits is its digits: no shortest-decimal search.
  if (std::fabs(v) <= 1e9 && v == std::trunc(v)) return std::to_string(static_cast<std::int64_t>(v));
  if (v < 0) return "-" + layOut(shortestDecimal(-v));
  return layOut(shortestDecimal(v));
}

}  // namespace velk

namespace velk {

std::string formatShownNumber(double v) {
  // Above 2^52 / 10 every double is already a whole number; scaling it by 10
  // could only lose digits.
  constexpr double kWholeAbove = 4.5e14;
  if (!std::isfinite(v)) return std::string(kShownMissing);
  if (std::fabs(v) >= kWholeAbove) return formatNumber(v);
  return formatNumber(std::round(v * 10) / 10);
}

bool ShownText::update(Num n) {
  // Values that are the same (0 and -0 among them) show the same text.
  if (filled_ && n.same(last_)) return false;
  text_ = n.toShownText();
  last_ = n;
  filled_ = true;
  return true;
}

}  // namespace velk
