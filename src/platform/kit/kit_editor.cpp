/*
 * Connects one dropdown per kit slot with the edited character, in both directions.
 * showInDropdowns() fills the lists and selects what is worn, while listenTo() makes a choice in a
 * dropdown reach equip(). `showing_` is set during the filling, so values set by code are not
 * taken for choices.
 */
#include "platform/kit/kit_editor.h"

#include "platform/kit/kit_item_catalog.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// Indexed by slot number, so the order must match the kit slots: 0 is the head, 22 the hair. An
// entry left out would shift those after it and leave a null member pointer at the end.
const std::array<KitEditor::DropdownField, kKitSlotCount> KitEditor::kDropdownFields{
    &KitEditor::HeadDropdown,
    &KitEditor::EarsDropdown,
    &KitEditor::EyebrowsDropdown,
    &KitEditor::EyesDropdown,
    &KitEditor::MouthDropdown,
    &KitEditor::BeardDropdown,
    &KitEditor::BodyDropdown,
    &KitEditor::HelmetDropdown,
    &KitEditor::EarringsDropdown,
    &KitEditor::GlassesDropdown,
    &KitEditor::MaskDropdown,
    &KitEditor::ArmorDropdown,
    &KitEditor::CapeDropdown,
    &KitEditor::BackDropdown,
    &KitEditor::MeleeWeapon1HDropdown,
    &KitEditor::MeleeWeaponPairedDropdown,
    &KitEditor::MeleeWeapon2HDropdown,
    &KitEditor::BowDropdown,
    &KitEditor::Firearms1HDropdown,
    &KitEditor::Firearms2HDropdown,
    &KitEditor::ShieldDropdown,
    &KitEditor::SuppliesDropdown,
    &KitEditor::HairDropdown,
};

void KitEditor::onCreate() { rebuildDropdowns(); }

Ref<Dropdown> KitEditor::dropdownForSlot(int slot) const {
  kitSlot(slot);  // throws for an unknown slot
  return this->*kDropdownFields[static_cast<std::size_t>(slot)];
}

void KitEditor::rebuildDropdowns() { showInDropdowns(character.get()); }

void KitEditor::loadAppearance(const KitCharacter& from) {
  KitCharacter* edited = character.get();
  if (edited) edited->loadAppearanceFrom(from);
  // Shows the edited character after the copy, so the dropdowns get its clamped choices; without
  // one they show `from` itself.
  showInDropdowns(edited ? edited : &from);
}

void KitEditor::showInDropdowns(const KitCharacter* shown) {
  const KitItemCatalog& catalog = KitItemCatalog::forRuntime(runtime());
  showing_ = true;
  try {
    for (int s = 0; s < kKitSlotCount; ++s) {
      Dropdown* dropdown = dropdownForSlot(s).get();
      if (!dropdown) continue;
      listenTo(s, *dropdown);
      dropdown->setOptions(catalog.options(s));
      dropdown->setOptionLabels(catalog.labels(s));
      // With no character, the slot's default option is selected.
      dropdown->setValue(shown ? shown->equippedIndex(s) : catalog.clampOption(s, kitSlot(s).defaultIndex));
    }
  } catch (...) {
    // Left set, the flag would make the listeners ignore every later choice.
    showing_ = false;
    throw;
  }
  showing_ = false;
}

void KitEditor::listenTo(int slot, Dropdown& dropdown) {
  Ref<Dropdown>& listened = listened_[static_cast<std::size_t>(slot)];
  // Dropdowns are refilled repeatedly; without this check each refill would add another listener
  // and one choice would equip several times.
  if (listened.get() == &dropdown) return;
  listened = Ref<Dropdown>(dropdown);
  // Holds references instead of raw pointers, because the dropdown can outlive the editor; the
  // listener then finds null and does nothing.
  dropdown.addListener([self = Ref<KitEditor>(this), source = Ref<Dropdown>(dropdown), slot](int value) {
    KitEditor* editor = self.get();
    // A dropdown that was swapped out of the field no longer edits the slot.
    if (!editor || editor->showing_ || editor->dropdownForSlot(slot) != source) return;
    editor->onSlotChosen(slot, value);
  });
}

void KitEditor::onSlotChosen(int slot, int optionIndex) {
  if (KitCharacter* edited = character.get()) edited->equip(slot, optionIndex);
}

}  // namespace ashblade
