#pragma once
// The 23 equipment slots of a kit character: what each one is called in the item file, which
// editor dropdown shows it, where its sprite sheets live, which option a new character wears and
// how its layer stacks against the others.

#include <array>
#include <optional>
#include <string_view>

namespace ashblade {

inline constexpr int kKitSlotCount = 23;

/// Slot numbers, usable wherever a slot is asked for: `character.equip(KitSlots::Hair, 3)`.
namespace KitSlots {
inline constexpr int Head = 0, Ears = 1, Eyebrows = 2, Eyes = 3, Mouth = 4, Beard = 5, Body = 6, Helmet = 7,
                     Earrings = 8, Glasses = 9, Mask = 10, Armor = 11, Cape = 12, Back = 13, MeleeWeapon1H = 14,
                     MeleeWeaponPaired = 15, MeleeWeapon2H = 16, Bow = 17, Firearms1H = 18, Firearms2H = 19,
                     Shield = 20, Supplies = 21, Hair = 22;
}  // namespace KitSlots

struct KitSlotInfo {
  /// Key of the slot in kit/items.json, and the name of the character's layer object.
  std::string_view key;
  /// Name of the editor field of the dropdown that picks this slot's item.
  std::string_view dropdownField;
  /// Folder of the slot's sprite sheets: kit/<folder>/<item file>.png.
  std::string_view folder;
  /// Option a new character wears, and the option that must stand at that index.
  int defaultIndex;
  std::string_view defaultOption;
  /// Added to the base sprite's sorting order: higher layers draw over lower ones.
  int sortingOffset;
};

/// The option at index 0 of every slot: nothing worn, the layer is hidden.
inline constexpr std::string_view kKitEmptyOption = "Empty";

bool isKitSlot(int slot);
/// The slot's description; throws std::out_of_range naming the slot when it is not 0 to 22.
const KitSlotInfo& kitSlot(int slot);
/// Slot number by item-file key ("Head"); nullopt for an unknown key.
std::optional<int> kitSlotByKey(std::string_view key);

}  // namespace ashblade
