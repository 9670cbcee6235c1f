#pragma once
// The coin reward label of the level-won screen: when its scene starts after a won level (the
// hero's AddMoney flag) it grants Money coins once, stores the balance and shows "+Money".

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace ashblade {

class Price : public Component {
 public:
  /// Coins granted.
  int Money = 0;
  /// Shows the grant.
  Ref<Text> _coinText;
  /// Grant even when the hero's AddMoney flag is not set.
  bool AddPrice = false;

  void onStart() override;

  static void describe(TypeBuilder<Price>& t);
};

}  // namespace ashblade
