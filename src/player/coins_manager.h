#pragma once
// The coin balance (kept in the settings store) and the lives counter, each shown in a text.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/ui/text.h"

namespace ashblade {

class CoinsManager : public Component {
 public:
  /// The level's coin and lives counter: cached, searched again when gone; may be empty.
  static Ref<CoinsManager> Instance();

  /// A coin pickup; enemies clone it when they die.
  Template _coinPrefab;
  Ref<Text> _coinText;  // may be empty
  /// A health pickup template; nothing reads it.
  Template _HealthPrefab;
  Ref<Text> _healthText;  // may be empty

  int CollectedCoins() const { return _collectedCoins; }
  /// Shows the value in the coin text (when set), then stores it.
  void setCollectedCoins(int value);
  /// The lives counter.
  int CollectedHealths() const { return _collectedHealths; }
  void setCollectedHealths(int value);
  const Template& CoinPrefab() const { return _coinPrefab; }

  /// Loads the stored coin balance.
  void onStart() override;

  static void describe(TypeBuilder<CoinsManager>& t);

 private:
  int _collectedCoins = 0;
  int _collectedHealths = 0;
};

}  // namespace ashblade
