#pragma once
// Every key the game keeps in the settings store, with the default used when it is absent. All
// values are 32-bit ints; flags are 1 or 0, and any non-zero value reads as true. Components read
// and write the store only through these names.

#include <array>
#include <string>
#include <string_view>

namespace ashblade::stored {

/// The coin balance (CoinsManager.CollectedCoins). Absent: 0.
inline constexpr std::string_view Coins = "Coins";

/// Highest level the level select offers. The level select reads it with default 1; the menu
/// controller reads it with default 0 (so the first win stores 2).
inline constexpr std::string_view LevelReached = "levelReached";
inline constexpr int LevelReachedDefaultForLevelSelect = 1;
inline constexpr int LevelReachedDefaultForMenu = 0;

/// Volume levels in the mixer's unit (decibels), truncated towards zero. Absent: 0.
inline constexpr std::string_view MasterVolume = "master";
inline constexpr std::string_view MusicVolume = "music";

/// The helmet reward of a rewarded video has been granted. Absent: 0.
inline constexpr std::string_view BuyHelmet = "BuyHelmet";

/// Number of shop slots; slot s is bought when "Buy<s>" is non-zero.
inline constexpr int kShopSlots = 23;
/// "Buy0" … "Buy22": the purchase flag of a shop slot (decimal, no leading zeros).
std::string buyFlag(int slot);

/// A shop slot's selected option: the key has the name of the slot's dropdown.
struct SelectionKey {
  int slot;
  std::string_view key;
  int defaultIndex;
};

/// In the order in which the shop's save and load visit the slots (hair, slot 22, comes third).
inline constexpr std::array<SelectionKey, kShopSlots> kSelectionKeys = {{
    {0, "HeadDropdown", 2},
    {1, "EarsDropdown", 3},
    {22, "HairDropdown", 11},
    {2, "EyebrowsDropdown", 6},
    {3, "EyesDropdown", 3},
    {4, "MouthDropdown", 32},
    {5, "BeardDropdown", 0},
    {6, "BodyDropdown", 2},
    {7, "HelmetDropdown", 6},
    {8, "EarringsDropdown", 0},
    {9, "GlassesDropdown", 0},
    {10, "MaskDropdown", 0},
    {11, "ArmorDropdown", 3},
    {12, "CapeDropdown", 0},
    {13, "BackDropdown", 0},
    {14, "MeleeWeapon1HDropdown", 15},
    {15, "MeleeWeaponPairedDropdown", 0},
    {16, "MeleeWeapon2HDropdown", 0},
    {17, "BowDropdown", 0},
    {18, "Firearms1HDropdown", 0},
    {19, "Firearms2HDropdown", 0},
    {20, "ShieldDropdown", 5},
    {21, "SuppliesDropdown", 0},
}};

}  // namespace ashblade::stored
