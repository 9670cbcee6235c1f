#pragma once
// Names for the cases of parameterised tests. CTest lists every case by name, so a name must be
// the same in every build (no byte dumps of the parameter) and made of letters, digits and '_'.

#include <cctype>
#include <string>
#include <string_view>

namespace ashblade::testing {

/// `text` as a test name: each run of other characters becomes one '_', and a minus sign before
/// a digit becomes "minus" ("not a scene" -> "not_a_scene", "-12.7" -> "minus12_7").
inline std::string caseName(std::string_view text) {
  std::string out;
  bool gap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      if (gap && !out.empty()) out += '_';
      out += static_cast<char>(c);
      gap = false;
    } else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      if (!out.empty()) out += '_';
      out += "minus";
      gap = false;
    } else {
      gap = true;
    }
  }
  return out.empty() ? "empty" : out;
}

/// A generator for INSTANTIATE_TEST_SUITE_P whose parameters carry a `what` description.
struct NameByWhat {
  template <class Info>
  std::string operator()(const Info& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace ashblade::testing
