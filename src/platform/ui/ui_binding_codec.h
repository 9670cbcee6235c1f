#pragma once
// How a UiBinding is read from and written to content (the form is shown in ui_binding.h).

#include "platform/reflect/field_codec.h"
#include "platform/ui/ui_binding.h"

namespace ashblade {

template <>
struct FieldCodec<UiBinding> {
  static UiBinding read(const Json& j, const FieldContext& c);
  static Json write(const UiBinding& b, const FieldContext& c);
};

}  // namespace ashblade
