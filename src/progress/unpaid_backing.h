#pragma once
// Behind a shop caption in the unpaid yellow, the dropdown's cream picture turns dark, so the
// yellow reads; any other caption (black, red) keeps the cream. The caption's colour stays the
// shop's own.

#include "platform/core/color.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class UnpaidBacking : public Component {
 public:
  /// The picture's colour behind a yellow caption.
  Color dark{0.36f, 0.24f, 0.16f, 1};

  void onLateUpdate() override;

  static void describe(TypeBuilder<UnpaidBacking>& t);
};

}  // namespace ashblade
