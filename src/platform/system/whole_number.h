#pragma once
// Checked conversions from a double to an int. Converting a double that is
// NaN or outside int's range straight into an int is undefined; every such
// conversion in the game goes through these, which either refuse the value
// or hold it to a range, as the caller decides.
#include <optional>

namespace platform {

// The value with its fraction dropped toward zero, when that lies in lo..hi;
// nothing for NaN, the infinities and values outside the range.
std::optional<int> truncatedIn(double v, int lo, int hi);

// The same, but the value must already be whole: 2.5 gives nothing.
std::optional<int> wholeIn(double v, int lo, int hi);

// The value with its fraction dropped, held to lo..hi; NaN gives `ifNaN`.
int truncatedClamped(double v, int lo, int hi, int ifNaN);

}  // namespace platform
