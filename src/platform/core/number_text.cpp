/*
 * Converts floating-point numbers to short text and strict decimal text back to a double. The
 * writers try increasing precision until the C library reads the same value back. The float form
 * uses to_chars where the library has it and falls back to that search otherwise. The reader
 * checks the grammar itself before it lets strtod compute the value.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstdlib>

namespace ashblade {

namespace {
std::string printed(const char* format, int digits, float value) {
  // Large floats are whole numbers and stop at zero decimals, while tiny ones need few characters
  // before the point, so 96 bytes hold either form.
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
  // For 12.5 the candidates are "1.25e+01" and "12.5", so plain wins; for 1e-07f they are "1e-07"
  // and "0.0000001", so the exponent form wins.
  return plain.size() <= exponent.size() ? plain : exponent;
}

std::string shortestText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  // 17 significant digits identify any finite double, so the loop ends with text that reads back.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

bool readDecimal(std::string_view text, double& value) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t whole = digits(), fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  // Digits on one side of the point are enough: ".5" and "5." pass, "." and "-" do not.
  if (whole + fraction == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  const std::string copy(text);
  errno = 0;
  const double read = std::strtod(copy.c_str(), nullptr);
  // ERANGE can also report underflow, so only an infinite result is refused: "1e999" fails, while
  // "1e-999" is accepted as a value at or near zero.
  if (errno == ERANGE && std::isinf(read)) return false;
  value = read;
  return true;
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
