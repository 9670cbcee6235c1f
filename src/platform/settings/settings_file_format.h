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

/// What could be read from settings file text, damaged or not.
struct SettingsReading {
  /// Every value that could be read, sorted by key: whole numbers as they are, numbers outside
  /// the 32-bit range clamped to it. Values that are not whole numbers are left out.
  SettingsEntries entries;
  /// One phrase per value that was left out or clamped, naming its key.
  std::vector<std::string> repairs;
  /// What is wrong with the text as a whole (cut short, not JSON, not a settings file, a
  /// version this build cannot read); empty when the text is complete.
  std::string problem;
  /// The text is recognisably a settings file of this version, so `entries` may be used even
  /// when it is cut short or some values are bad.
  bool salvageable = false;

  bool intact() const { return problem.empty() && repairs.empty(); }
};

/// Reads settings file text as far as it goes. Never throws; nesting and size are bounded by
/// the reader, not by the call stack.
SettingsReading readSettingsText(std::string_view text);

/// Parses settings file text into `out` (sorted by key), accepting only an intact file. On
/// failure returns false, leaves `out` empty and sets `error` to what is wrong with the text.
bool decodeSettings(std::string_view text, SettingsEntries& out, std::string& error);

}  // namespace ashblade
