/*
 * Translates two UI enums to and from their content names through one pair of templates and a
 * constant table for each enum. Reading and writing search the same table, so whatever name is
 * written can be read back. A new enumerator needs a row in its table and a larger array count.
 */
#pragma once
// Scene-format codecs for the UI's named choices: text alignment ("Left", "Center", "Right") and
// image fill method ("None", "Horizontal", "Vertical"). Any other name is a field error.

#include <array>
#include <string>
#include <utility>

#include "platform/reflect/field_codec.h"
#include "platform/render/painter.h"
#include "platform/ui/fill_method.h"

namespace ashblade {

namespace detail {
template <class E, std::size_t N>
E readChoice(const Json& j, const std::array<std::pair<const char*, E>, N>& names) {
  // The match is exact and case sensitive; a value that is not a string skips the loop and ends in
  // the same error as an unknown name.
  if (j.is_string())
    for (const auto& [name, value] : names)
      if (j.get<std::string>() == name) return value;
  std::string expected;
  // The empty check leaves out the comma before the first name.
  for (const auto& [name, value] : names) expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  throw FieldError("expected one of " + expected + ", got " + describe(j));
}
template <class E, std::size_t N>
Json writeChoice(E v, const std::array<std::pair<const char*, E>, N>& names) {
  for (const auto& [name, value] : names)
    if (value == v) return name;
  // A value without a row is written as JSON null, which readChoice would refuse.
  return nullptr;
}
inline constexpr std::array<std::pair<const char*, TextAlign>, 3> kTextAlignNames{
    {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}}};
inline constexpr std::array<std::pair<const char*, FillMethod>, 3> kFillMethodNames{
    {{"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}}};
}  // namespace detail

template <>
struct FieldCodec<TextAlign> {
  static TextAlign read(const Json& j, const FieldContext&) { return detail::readChoice(j, detail::kTextAlignNames); }
  static Json write(TextAlign v, const FieldContext&) { return detail::writeChoice(v, detail::kTextAlignNames); }
};

template <>
struct FieldCodec<FillMethod> {
  static FillMethod read(const Json& j, const FieldContext&) { return detail::readChoice(j, detail::kFillMethodNames); }
  static Json write(FillMethod v, const FieldContext&) { return detail::writeChoice(v, detail::kFillMethodNames); }
};

}  // namespace ashblade
