#pragma once
// How a MixerRef is read from and written to content: a mixer name or null.

#include "platform/audio/mixer_ref.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <>
struct FieldCodec<MixerRef> {
  /// A mixer name or null; a name the running game has no mixer for is an error.
  static MixerRef read(const Json& j, const FieldContext&);
  static Json write(const MixerRef& r, const FieldContext&) {
    return r.name().empty() ? Json(nullptr) : Json(r.name());
  }
};

}  // namespace ashblade
