#pragma once
// Keeps its object (an enemy's health bar) at (1.4, 2.3) above-right of its enemy, and hides it
// for good once the enemy is gone.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Enemy;

class Follow : public Component {
 public:
  /// The enemy to follow.
  Ref<Enemy> _enemy;

  void onUpdate() override;

  static void describe(TypeBuilder<Follow>& t);
};

}  // namespace ashblade
