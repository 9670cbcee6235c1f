#pragma once
// The on-disk form of the settings: a small, human-readable JSON object
//   {"format": "ashblade-settings", "values": {"Coins": 12, ...}, "version": 1}
// with keys sorted, so files diff cleanly and can be edited by hand.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ashblade {

inline constexpr std::string_view kSettingsFormatMarker = "ashblade-settings";
inline constexpr int kSettingsFormatVersion = 1;

using SettingsEntries = std::vector<std::pair<std::string, int>>;

/// Renders `entries` (any order; keys must be unique) as the settings file text.
std::string encodeSettings(const SettingsEntries& entries);

/// Parses settings file text into `out` (sorted by key). On failure returns
/// false, leaves `out` empty and sets `error` to what is wrong with the text.
bool decodeSettings(std::string_view text, SettingsEntries& out, std::string& error);

}  // namespace ashblade
