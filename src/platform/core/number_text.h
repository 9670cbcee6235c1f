#pragma once
// Numbers as the game shows them.

#include <string>

namespace ashblade {

/// The shortest text that reads back as the same float, in plain or exponent form, whichever is
/// shorter: 90 shows as "90", 12.5 as "12.5", 1e-07f as "1e-07" (what std::to_chars writes).
std::string shortestText(float value);

/// The same text made without floating-point std::to_chars, for standard libraries that lack it
/// (libc++ 13, the WebAssembly build's); shortestText uses it there.
std::string shortestTextWithoutToChars(float value);

}  // namespace ashblade
