#pragma once
// Keeps its object (an enemy's health bar) at (1.4, 2.3) above-right of its enemy, and hides it
// for good once the enemy is gone. While neither the enemy nor the bar moved, it does nothing.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/world_stamp.h"

namespace ashblade {

class Enemy;

class Follow : public Component {
 public:
  /// The enemy to follow.
  Ref<Enemy> _enemy;

  void onUpdate() override;

  static void describe(TypeBuilder<Follow>& t);

 private:
  WorldStamp enemyStamp_;
  WorldStamp ownStamp_;
};

}  // namespace ashblade
