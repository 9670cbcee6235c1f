#pragma once
// Numbers as the game shows them.

#include <string>
#include <string_view>

namespace ashblade {

/// The shortest text that reads back as the same float, in plain or exponent form, whichever is
/// shorter: 90 shows as "90", 12.5 as "12.5", 1e-07f as "1e-07" (what std::to_chars writes).
std::string shortestText(float value);

/// The same text made without floating-point std::to_chars, for standard libraries that lack it
/// (libc++ 13, the WebAssembly build's); shortestText uses it there.
std::string shortestTextWithoutToChars(float value);

/// The shortest text that reads back as the same double ("0.02", "1e-05"), made the same way on
/// every standard library.
std::string shortestText(double value);

/// Reads `text` as one decimal number (an optional minus, digits with an optional point, an
/// optional exponent: "0.02", "-4", "1e-3"); false, leaving `value` alone, when `text` is empty,
/// holds anything else (spaces, "+", hex, "inf", "nan") or is out of range. For standard libraries
/// without floating-point std::from_chars.
bool readDecimal(std::string_view text, double& value);

}  // namespace ashblade
