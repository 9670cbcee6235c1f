#pragma once
// Keeps the shop's state across runs of the application: which slots are bought, which option
// each slot shows and whether the helmet video reward was granted. It reads them from the
// settings store when the shop scene starts and writes them back every frame and at quit.
//
// The two directions use different conditions on purpose: loading restores a selection when
// the slot is bought OR its caption is black (allowed), saving keeps one only when the slot is
// bought AND its caption is black; every other slot stores its default option.

#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class CharacterEditor;
class StoreValues;

/// Writes the shop's purchase flags, the helmet flag and the selections of `shop` to `store`.
/// A purchase that is paid but not yet marked (CharacterEditor::awaitsPurchase) counts as
/// bought with its shown selection, so that the store never holds the payment without the items.
void storeShopState(StoreValues& store, const CharacterEditor& shop);

class SystemSave : public Component {
 public:
  /// The load step.
  void onStart() override;
  void onUpdate() override { SaveManager(); }
  void onApplicationQuit() override { SaveManager(); }

  /// Writes the 23 purchase flags, the helmet flag and the 23 selections.
  void SaveManager();

  static void describe(TypeBuilder<SystemSave>& t);
};

}  // namespace ashblade
