#pragma once
// How a MixerGroup is read from and written to content: by name.

#include "platform/audio/mixer_group.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <>
struct FieldCodec<MixerGroup> {
  static MixerGroup read(const Json& j, const FieldContext&);
  static Json write(MixerGroup g, const FieldContext&) { return toString(g); }
};

}  // namespace ashblade
