/*
 * Lookups use the string_view as it is; a std::string key is built from it in insert() alone,
 * which setInt() calls after finding the key absent.
 */
#include "platform/settings/store_values.h"

#include <algorithm>

namespace ashblade {

int StoreValues::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void StoreValues::insert(std::string_view key, int value) {
  values_.emplace(std::string(key), value);
  dirty_ = true;
}

SettingsEntries StoreValues::entries() const {
  SettingsEntries sorted(values_.begin(), values_.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace ashblade
