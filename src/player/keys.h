#pragma once
// The level's key counter: shows collected/needed and opens the exit chest when the hero stands at
// it holding exactly the needed number.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/ui/text.h"

namespace ashblade {

class Keys : public Component {
 public:
  static Ref<Keys> Instance();

  /// A key pickup; enemies clone it when they die.
  Template _keysPrefabs;
  /// Keys the exit chest needs.
  int KeysCheast = 0;
  Ref<Text> _keyText;

  int PlayerKeys() const { return _playerKeys; }
  /// Shows "value/KeysCheast" in the key text (when set), then stores it.
  void setPlayerKeys(int value);
  const Template& PrefabsKey() const { return _keysPrefabs; }

  void onUpdate() override;

  static void describe(TypeBuilder<Keys>& t);

 private:
  int _playerKeys = 0;
};

}  // namespace ashblade
