#include "platform/kit/kit_slot.h"

#include <stdexcept>
#include <string>

namespace ashblade {

namespace {

// Indexed by slot number. Stacking, back to front: things carried on the back, the cape, the
// body and its armour, the face (features, then jewellery, masks and glasses), hair, the helmet
// over the hair, then belt supplies, the shield and the weapons in front of everything.
constexpr std::array<KitSlotInfo, kKitSlotCount> kSlots{{
    {"Head", "HeadDropdown", "head", 2, "Head", 20},
    {"Ears", "EarsDropdown", "ears", 3, "HumanEar", 21},
    {"Eyebrows", "EyebrowsDropdown", "eyebrows", 6, "Eyebrows4", 23},
    {"Eyes", "EyesDropdown", "eyes", 3, "Female", 22},
    {"Mouth", "MouthDropdown", "mouth", 32, "Greedy", 24},
    {"Beard", "BeardDropdown", "beard", 0, "Empty", 25},
    {"Body", "BodyDropdown", "body", 2, "Human", 10},
    {"Helmet", "HelmetDropdown", "helmet", 6, "HawkHelm", 31},
    {"Earrings", "EarringsDropdown", "earrings", 0, "Empty", 26},
    {"Glasses", "GlassesDropdown", "glasses", 0, "Empty", 28},
    {"Mask", "MaskDropdown", "mask", 0, "Empty", 27},
    {"Armor", "ArmorDropdown", "armor", 3, "BanditLightArmor [Paint]", 11},
    {"Cape", "CapeDropdown", "cape", 0, "Empty", 5},
    {"Back", "BackDropdown", "back", 0, "Empty", 4},
    {"MeleeWeapon1H", "MeleeWeapon1HDropdown", "melee_1h", 15, "ShortIronKatana [Paint]", 41},
    {"MeleeWeaponPaired", "MeleeWeaponPairedDropdown", "melee_paired", 0, "Empty", 42},
    {"MeleeWeapon2H", "MeleeWeapon2HDropdown", "melee_2h", 0, "Empty", 43},
    {"Bow", "BowDropdown", "bow", 0, "Empty", 44},
    {"Firearms1H", "Firearms1HDropdown", "firearm_1h", 0, "Empty", 45},
    {"Firearms2H", "Firearms2HDropdown", "firearm_2h", 0, "Empty", 46},
    {"Shield", "ShieldDropdown", "shield", 5, "WoodenBuckler", 40},
    {"Supplies", "SuppliesDropdown", "supplies", 0, "Empty", 35},
    {"Hair", "HairDropdown", "hair", 11, "ShortPonytail", 30},
}};

}  // namespace

bool isKitSlot(int slot) { return slot >= 0 && slot < kKitSlotCount; }

const KitSlotInfo& kitSlot(int slot) {
  if (!isKitSlot(slot))
    throw std::out_of_range("no kit slot " + std::to_string(slot) + " (slots are 0 to " +
                            std::to_string(kKitSlotCount - 1) + ")");
  return kSlots[static_cast<std::size_t>(slot)];
}

std::optional<int> kitSlotByKey(std::string_view key) {
  for (int s = 0; s < kKitSlotCount; ++s)
    if (kSlots[static_cast<std::size_t>(s)].key == key) return s;
  return std::nullopt;
}

}  // namespace ashblade
