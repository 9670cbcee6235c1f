#pragma once
// Ways out of menu screens that the menu controller does not offer: to the title, and from the
// level select back to the shop.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class Exits : public Component {
 public:
  /// Keeps the coin balance (when a hero is around), sets normal speed and loads "Title".
  void ToTitle();
  /// Back to the shop, wearing what the hero wears now. The level select is reached from the
  /// shop with the hero kept across the load but not handed to the next shop (and from the
  /// level-won, game-over and finale screens with it handed over already); the hero is handed
  /// over here so that the shop takes its look and no second hero meets its own.
  void BackToShop();

  static void describe(TypeBuilder<Exits>& t);
};

}  // namespace ashblade
