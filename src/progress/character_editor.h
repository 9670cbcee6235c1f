#pragma once
// The character shop: the kit's editor with the shop's rules. Each of the 23 slots has a price and
// a few free options; choosing another option of an unbought slot puts its price in the basket
// (caption yellow); the buy button pays the basket; leaving for a level, at once (Test) or through
// the level select (Play), puts unpaid choices back to their defaults and takes the dressed hero
// along.

#include <vector>

#include "platform/core/ref.h"
#include "platform/kit/kit_character.h"
#include "platform/kit/kit_editor.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ashblade {

class CharacterEditor : public KitEditor {
 public:
  /// Class-wide values.
  struct Shared {
    /// The most recently created shop editor; never cleared.
    Ref<CharacterEditor> me;
    /// The edited character kept alive across a scene load by Test.
    Ref<KitCharacter> _temp;
    /// What `me` leaves behind once its scene is gone: the component goes, but Test through
    /// `me` still works on the character it edited (see TestOnMe).
    Ref<KitCharacter> meCharacter;
    bool meEverSet = false;
  };
  static Shared& shared();

  /// Test on the class-wide `me`. Once `me`'s scene has been unloaded (the level select, the
  /// loading screen, a level), Test still runs on what that editor left behind: DefPlayer finds
  /// no dropdowns and does nothing, the edited character is kept and the level loads. Before any
  /// shop editor was created this fails like any missing reference.
  static void TestOnMe();

  /// The object that survives scene loads with the edited character: the hero that wears it,
  /// or the character's own object when no hero carries it.
  static SceneObject& keptObjectOf(KitCharacter& character);

  // Fields, in declaration order.
  /// What each slot puts in the basket this frame (0 or its price); 23 entries.
  std::vector<int> _price;
  /// Basket total.
  int buySum = 0;
  /// True once a slot is bought; 23 entries.
  std::vector<bool> buy;
  /// Purchase request, carried out by the next frame.
  bool BuyForPlayer = false;
  Ref<Text> _text;
  Ref<Button> _button;
  Ref<Text> coinTextForMenu;  // may be empty

  /// Whether the shop's main editor panel is shown (the hero stands still meanwhile).
  bool mainPanelActive() const;
  /// The slot is paid for but not yet marked bought: BuyManager has taken the basket total and
  /// the next per-frame step will mark this slot (it shows an unpaid option of an unbought slot).
  bool awaitsPurchase(int slot) const;

  void BuyManager();
  void DefPlayer();
  void Test();
  void Play();
  void Back();
  void Reset();

  /// Publishes the editor in `me` and takes over a kept character.
  void onCreate() override;
  /// The shop rules for all slots, the basket and the buy button.
  void onUpdate() override;

  static void describe(TypeBuilder<CharacterEditor>& t);
};

}  // namespace ashblade
