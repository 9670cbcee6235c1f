#pragma once
// Edits a kit character through one dropdown per slot. On creation it gives every dropdown the
// slot's options and shows the character's choices; choosing an option in a dropdown equips it
// on the character. Dropdowns left unset are skipped.
//
// The shop derives from this class: it adds its own fields and per-frame rules, and may override
// onSlotChosen to decide what a choice does (the base equips it). A derived class without a
// describe of its own gets the editor's fields; one with its own calls KitEditor::describe(t).

#include <array>

#include "platform/kit/kit_character.h"
#include "platform/kit/kit_slot.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/dropdown.h"

namespace ashblade {

class KitEditor : public Component {
 public:
  static constexpr int slotCount() { return kKitSlotCount; }

  Ref<KitCharacter> character;
  /// The editor's panel, for the shop to show and hide.
  Ref<SceneObject> mainPanel;

  // One dropdown per slot; the field names are the ones the scenes use.
  Ref<Dropdown> HeadDropdown, EarsDropdown, HairDropdown, EyebrowsDropdown, EyesDropdown, MouthDropdown,
      BeardDropdown, BodyDropdown, HelmetDropdown, EarringsDropdown, GlassesDropdown, MaskDropdown, ArmorDropdown,
      CapeDropdown, BackDropdown, MeleeWeapon1HDropdown, MeleeWeaponPairedDropdown, MeleeWeapon2HDropdown,
      BowDropdown, Firearms1HDropdown, Firearms2HDropdown, ShieldDropdown, SuppliesDropdown;

  void onCreate() override;

  /// Gives every set dropdown its slot's options and shows the character's choices (the defaults
  /// when no character is set). Changed values tell the dropdowns' other listeners; the editor
  /// itself does not re-equip what it only displays.
  virtual void rebuildDropdowns();
  /// The edited character takes `from`'s look and firearm settings; the dropdowns show it.
  virtual void loadAppearance(const KitCharacter& from);

  /// The dropdown of a slot (empty when unset). Throws std::out_of_range for an unknown slot.
  Ref<Dropdown> dropdownForSlot(int slot) const;

  template <class T>
  static void describe(TypeBuilder<T>& t);

 protected:
  /// The player chose option `optionIndex` in the dropdown of `slot`. The base equips it on the
  /// edited character.
  virtual void onSlotChosen(int slot, int optionIndex);
  /// Shows the given choices in the dropdowns (options first), listening to any dropdown not yet
  /// listened to. `shown` null: the slots' defaults.
  void showInDropdowns(const KitCharacter* shown);

 private:
  using DropdownField = Ref<Dropdown> KitEditor::*;
  /// In slot order.
  static const std::array<DropdownField, kKitSlotCount> kDropdownFields;

  void listenTo(int slot, Dropdown& dropdown);

  std::array<Ref<Dropdown>, kKitSlotCount> listened_;
  bool showing_ = false;  // the editor is setting values itself
};

}  // namespace ashblade
