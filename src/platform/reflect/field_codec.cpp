/*
 * Reads the two field types that have several authored forms, colours and layer masks. Each reader
 * tries the forms in turn and throws FieldError when none fits, so a malformed value never yields
 * a partial result.
 */
#include "platform/reflect/field_codec.h"

#include <charconv>

namespace ashblade {

Color FieldCodec<Color>::read(const Json& j, const FieldContext&) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    return {detail::number(j[0]), detail::number(j[1]), detail::number(j[2]), j.size() == 4 ? detail::number(j[3]) : 1.0f};
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        unsigned channels[4] = {0, 0, 0, 255};
        bool ok = true;
        // Each step takes one pair of hex digits after the '#': "#ff8000" gives 255, 128, 0, and
        // alpha keeps its preset 255.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
          auto [p, ec] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, channels[i / 2], 16);
          // from_chars succeeds on "1g" after reading just the 1, so the end pointer must be
          // checked as well.
          if (ec != std::errc() || p != s.data() + 3 + i) ok = false;
        }
        if (ok) return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
      }
    }
  }
  throw FieldError("expected a colour [r, g, b, a] or \"#rrggbbaa\", got " + detail::describe(j));
}

LayerMask FieldCodec<LayerMask>::read(const Json& j, const FieldContext& c) {
  if (j.is_number_integer()) {
    long long v = 0;
    if (!detail::wholeNumber(j, v) || v < 0 || v > 0xffffffffll)
      throw FieldError("layer mask out of range: " + detail::describe(j));
    return LayerMask{static_cast<std::uint32_t>(v)};
  }
  if (j.is_array()) {
    LayerMask m;
    for (const auto& e : j) {
      int layer = -1;
      if (long long v = 0; detail::wholeNumber(e, v)) {
        // A number outside 0 to 31 leaves layer at -1, and the check below rejects it.
        if (v >= 0 && v <= 31) layer = static_cast<int>(v);
      } else if (e.is_string()) {
        auto l = c.layerByName(e.get<std::string>());
        if (!l) throw FieldError("unknown layer \"" + e.get<std::string>() + "\"");
        layer = *l;
      }
      if (layer < 0 || layer > 31) throw FieldError("bad layer in mask: " + detail::describe(e));
      // Layers 0 and 3 give bits 1 + 8 = 9; repeating a layer changes nothing.
      m.bits |= 1u << layer;
    }
    return m;
  }
  throw FieldError("expected a layer mask (bits, or a list of layer names), got " + detail::describe(j));
}

}  // namespace ashblade
