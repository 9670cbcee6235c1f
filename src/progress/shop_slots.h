#pragma once
// The shop's fixed rules per slot: the option texts that cost nothing besides "Empty" and
// "Dropdown", the price, whether an "Empty" caption turns red (a slot that must not be empty),
// whether leaving the shop resets an "Empty" slot, and the default option. Rows are in the order
// in which every shop step visits the slots (hair, slot 22, comes third).

#include <array>
#include <string_view>

#include "progress/stored_keys.h"

namespace ashblade {

struct ShopSlot {
  int slot;
  /// Free option text besides "Empty" and "Dropdown"; nullptr for none. Compared exactly.
  const char* freeOption;
  int price;
  /// The per-frame step colours an "Empty" caption red.
  bool redWhenEmpty;
  /// Leaving the shop puts an "Empty" selection back to the default.
  bool resetWhenEmpty;
  /// Option index of this game's default item for the slot.
  int defaultIndex;
};

inline constexpr std::array<ShopSlot, stored::kShopSlots> kShopSlots = {{
    {0, "Head", 250, true, true, 2},
    {1, "HumanEar", 250, true, true, 3},
    {22, "ShortPonytail", 250, true, true, 11},
    {2, "Eyebrows4", 250, true, true, 6},
    {3, "Female", 250, true, true, 3},
    {4, "Greedy", 250, true, true, 32},
    {5, nullptr, 250, false, false, 0},
    {6, "Human", 300, true, true, 2},
    {7, "HawkHelm", 300, false, true, 6},
    {8, "Head", 250, false, false, 0},
    {9, "Head", 300, false, false, 0},
    {10, "Head", 300, false, false, 0},
    {11, "BanditLightArmor [Paint]", 500, true, true, 3},
    {12, "Head", 250, false, false, 0},
    {13, "Head", 300, false, false, 0},
    {14, "ShortIronKatana [Paint]", 500, true, true, 15},
    {15, "Head", 70, false, false, 0},
    {16, "Head", 70, false, false, 0},
    {17, "Head", 70, false, false, 0},
    {18, "Head", 70, false, false, 0},
    {19, "Head", 70, false, false, 0},
    {20, "WoodenBuckler", 300, false, true, 5},
    {21, "Head", 70, false, false, 0},
}};

/// Caption texts that cost nothing in every slot.
inline constexpr std::string_view kEmptyOptionText = "Empty";
inline constexpr std::string_view kUnfilledDropdownText = "Dropdown";

namespace detail {
constexpr bool shopTableMatchesStoredKeys() {
  for (std::size_t i = 0; i < kShopSlots.size(); ++i)
    if (kShopSlots[i].slot != stored::kSelectionKeys[i].slot ||
        kShopSlots[i].defaultIndex != stored::kSelectionKeys[i].defaultIndex)
      return false;
  return true;
}
}  // namespace detail
static_assert(detail::shopTableMatchesStoredKeys(), "the shop and the stored keys must agree on slots and defaults");

}  // namespace ashblade
