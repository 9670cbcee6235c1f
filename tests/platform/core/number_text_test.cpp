#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>

namespace ashblade {
namespace {

std::string viaToChars(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc());
  return std::string(buffer, end);
}

// The fallback (used where to_chars cannot write floats) must write exactly what to_chars does,
// the form the game shows on desktop builds.
TEST(NumberText, FallbackWritesWhatToCharsWrites) {
  const float values[] = {0.0f,      -0.0f,      90.0f,        12.5f,          100.0f,      0.1f,
                          0.3f,      -2.5f,      1e-7f,        1e6f,           1e5f,        123456789.0f,
                          16777216.0f, 33.333332f, 1e21f,      0.001f,         0.0001f,     2.0f / 3.0f,
                          std::numeric_limits<float>::max(),   std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(), 1234.5678f, 5e-5f,     99.99f};
  for (float v : values) EXPECT_EQ(shortestTextWithoutToChars(v), viaToChars(v)) << "value " << v;
  EXPECT_EQ(shortestText(90.0f), "90");
  EXPECT_EQ(shortestText(12.5f), "12.5");
}

TEST(NumberText, FallbackReadsBackEveryFloatOfAWideSample) {
  // Every 9973rd bit pattern of the positive floats: the text must read back as the same float.
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 9973u * 1024u) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    const std::string text = shortestTextWithoutToChars(v);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    EXPECT_EQ(text, viaToChars(v));
  }
}

// Replays write and read their frame time with these on every standard library: the text reads
// back as the same double, and only a plain decimal number is read.
TEST(NumberText, DoublesRoundTripAndOnlyDecimalNumbersRead) {
  for (double v : {0.02, 1.0 / 61.0, 0.025, 1.0, 1e-5, 0.1 + 0.2, 123456.789}) {
    double read = -1;
    ASSERT_TRUE(readDecimal(shortestText(v), read)) << shortestText(v);
    EXPECT_EQ(read, v) << shortestText(v);
  }
  EXPECT_EQ(shortestText(0.02), "0.02");
  struct Case {
    const char* text;
    bool reads;
    double value;
  };
  const Case cases[] = {{"0.02", true, 0.02}, {"-4", true, -4}, {"1e-3", true, 1e-3}, {".5", true, 0.5},
                        {"2.", true, 2},      {"1E+2", true, 100}, {"", false, 0},    {"-", false, 0},
                        {".", false, 0},      {"1e", false, 0},  {" 1", false, 0},   {"+1", false, 0},
                        {"0x10", false, 0},   {"inf", false, 0}, {"nan", false, 0},  {"1e999", false, 0},
                        {"0.02s", false, 0}};
  for (const Case& c : cases) {
    double value = 7;
    EXPECT_EQ(readDecimal(c.text, value), c.reads) << "'" << c.text << "'";
    EXPECT_EQ(value, c.reads ? c.value : 7) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace ashblade
