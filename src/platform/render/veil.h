#pragma once
// A veil: a constant colour blended over everything drawn before it (haze, smoke, dusk). Blending
// a constant colour c at alpha a over a pixel p gives a*c + (1-a)*p, an affine map of p, so a veil
// over the whole screen may be folded into what lies beneath it instead: each colour drawn beneath
// is veiled on its own (its alpha kept), which gives the same picture when the screen beneath is
// opaque, without blending the whole screen once more. Colours are straight (not premultiplied).

#include <algorithm>

#include "platform/core/color.h"

namespace ashblade {

/// `below` with `veil` blended over its colour; its alpha stays. A clear veil leaves it as it is.
inline Color veiled(const Color& below, const Color& veil) {
  const float a = std::clamp(veil.a, 0.0f, 1.0f);
  return {a * veil.r + (1 - a) * below.r, a * veil.g + (1 - a) * below.g, a * veil.b + (1 - a) * below.b,
          below.a};
}

/// The one veil that gives what `lower` and then `upper` blended over it give.
inline Color stackedVeil(const Color& lower, const Color& upper) {
  const float al = std::clamp(lower.a, 0.0f, 1.0f), au = std::clamp(upper.a, 0.0f, 1.0f);
  const float a = 1 - (1 - al) * (1 - au);
  if (a <= 0) return Color::clear();
  auto mix = [&](float l, float u) { return (au * u + (1 - au) * al * l) / a; };
  return {mix(lower.r, upper.r), mix(lower.g, upper.g), mix(lower.b, upper.b), a};
}

}  // namespace ashblade
