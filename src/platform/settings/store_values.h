#pragma once
// The saved values as game code sees them: whole numbers under names ("Coins", "levelReached"),
// read and written on the game thread. Writing them to disk (batching, the writer thread, the
// damaged-file rescue) belongs to SettingsStore (settings_store.h), which holds these values;
// game code needs only this header.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/settings/settings_file_format.h"

namespace ashblade {

class StoreValues {
 public:
  /// The value stored under `key`, or 0 / `defaultValue` when there is none.
  int getInt(std::string_view key) const { return getInt(key, 0); }
  int getInt(std::string_view key, int defaultValue) const;
  /// Creates or replaces `key`. Writing the value a key already holds costs
  /// one hash lookup and schedules no disk write.
  void setInt(std::string_view key, int value) {
    // Inline: the shop screen rewrites dozens of unchanged keys every frame.
    const auto it = values_.find(key);
    if (it == values_.end()) return insert(key, value);
    if (it->second == value) return;
    it->second = value;
    dirty_ = true;
  }
  /// All values, sorted by key (for state dumps and the options page).
  SettingsEntries entries() const;

 protected:
  StoreValues() = default;
  ~StoreValues() = default;
  StoreValues(const StoreValues&) = delete;
  StoreValues& operator=(const StoreValues&) = delete;

  // Lets find() take a string_view without building a std::string. Not
  // noexcept on purpose: libstdc++ then caches each key's hash in its node,
  // as it does for std::hash<std::string>, instead of rehashing keys while
  // walking a bucket.
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ValueMap = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

  void insert(std::string_view key, int value);

  ValueMap values_;
  /// Set by every change; cleared by the store when it hands the values to a write.
  bool dirty_ = false;
};

}  // namespace ashblade
