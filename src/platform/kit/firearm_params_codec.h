#pragma once
// How FirearmParams are read from and written to content (the keys are listed in firearm_params.h).

#include "platform/kit/firearm_params.h"
#include "platform/reflect/field_codec.h"

namespace ashblade {

template <>
struct FieldCodec<FirearmParams> {
  static FirearmParams read(const Json& j, const FieldContext& c);
  static Json write(const FirearmParams& p, const FieldContext& c);
};

}  // namespace ashblade
