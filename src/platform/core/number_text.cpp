#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ashblade {

namespace {
std::string printed(const char* format, int digits, float value) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, digits, static_cast<double>(value));
  return buffer;
}

bool readsBack(const std::string& text, float value) { return std::strtof(text.c_str(), nullptr) == value; }
}  // namespace

// The fewest digits that read back exactly, written both ways; the shorter one is kept, the plain
// one on a tie, as to_chars does.
std::string shortestTextWithoutToChars(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string exponent;
  for (int digits = 0; digits <= 9; ++digits) {
    exponent = printed("%.*e", digits, value);
    if (readsBack(exponent, value)) break;
  }
  std::string plain;
  for (int decimals = 0; decimals <= 60; ++decimals) {
    plain = printed("%.*f", decimals, value);
    if (readsBack(plain, value)) break;
  }
  return plain.size() <= exponent.size() ? plain : exponent;
}

#if defined(__cpp_lib_to_chars)  // set where to_chars writes floats too
std::string shortestText(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : shortestTextWithoutToChars(value);
}
#else
std::string shortestText(float value) { return shortestTextWithoutToChars(value); }
#endif

}  // namespace ashblade
