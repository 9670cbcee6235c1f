#pragma once
// Every item a kit character can wear, per slot, read from content/kit/items.json. Each slot's
// options are "Empty" followed by its items in file order; an option index is a position in that
// list. Each item also has a label, the words a menu shows for it. A runtime loads the file once (forRuntime); a file that cannot be used is reported in the
// log and every slot then offers only "Empty".

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/kit/kit_item.h"
#include "platform/kit/kit_slot.h"

namespace ashblade {

class Runtime;

class KitItemCatalog {
 public:
  /// Content-relative path of the game's item file.
  static constexpr std::string_view kFile = "kit/items.json";

  /// Reads and checks an item file; throws ContentError starting with `shownName`.
  static KitItemCatalog load(const std::filesystem::path& path, const std::string& shownName);
  /// Checks an item document; throws ContentError starting with `shownName`.
  static KitItemCatalog parse(const nlohmann::json& doc, const std::string& shownName);
  /// Every slot offers only "Empty".
  static KitItemCatalog onlyEmpty();
  /// The runtime's catalog, loaded from its content folder on first use.
  static const KitItemCatalog& forRuntime(Runtime& runtime);

  /// "Empty", then the slot's item names. Throws std::out_of_range for an unknown slot.
  const std::vector<std::string>& options(int slot) const;
  /// What a menu shows for each option ("None", then the items' labels), parallel to options().
  std::vector<std::string> labels(int slot) const;
  int optionCount(int slot) const { return static_cast<int>(options(slot).size()); }
  /// `index` moved into 0 .. optionCount(slot) - 1.
  int clampOption(int slot, int index) const;
  std::optional<int> findOption(int slot, std::string_view name) const;
  /// The item at an option index; nullptr for "Empty" or an index outside the list.
  const KitItem* item(int slot, int optionIndex) const;
  /// Content-relative sprite sheet of an option ("kit/head/orc_head.png"); empty for "Empty".
  std::string imagePath(int slot, int optionIndex) const;

 private:
  struct SlotItems {
    std::vector<std::string> options;
    std::vector<KitItem> items;  // items[i] is option i + 1
  };
  KitItemCatalog();
 public:
  /// An item name spelled out as words: "BanditLightArmor [Paint]" -> "Bandit light armor",
  /// "Eyebrows4" -> "Eyebrows 4".
  static std::string wordsOf(const std::string& name);

 private:
  const SlotItems& slotItems(int slot) const;

  std::array<SlotItems, kKitSlotCount> slots_;
};

}  // namespace ashblade
