#pragma once
// The advertising settings in content/ads.json:
//
//   {
//     "format": "ashblade-ads",
//     "about": "free text, ignored",
//     "gameIds": { "ios": "4820517", "android": "4820516" },
//     "placements": {
//       "rewardedVideo": { "videoSeconds": 5, "skippable": true, "readySeconds": 1, "rewarded": true },
//       "video": { "videoSeconds": 5 }
//     }
//   }
//
// "gameIds" are deployment settings: the identifiers the ad account issues for the iOS and the
// Android build, seven decimal digits each. Either may be left out; other platforms (desktop,
// tests) have none here and use the identifier set on the game's own component in the scene.
// Placement fields and their defaults are those of PlacementDef; "kind" is "showableAd" (default)
// or "other". Unknown keys are errors, so that a misspelt field does not pass silently.
//
// A file that cannot be read or has any fault is rejected whole: the error names the file and the
// fault, and the defaults are used (no game identifiers; "rewardedVideo" and "video" with default
// values).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/placement_def.h"

namespace ashblade {

enum class RunningPlatform;  // platform/runtime/runtime.h

struct AdSettings {
  std::string iosGameId;      // empty: none configured
  std::string androidGameId;  // empty: none configured
  std::vector<PlacementDef> placements;

  /// Used when the file is missing or faulty.
  static AdSettings defaults();
  /// Reads a settings file; on any fault returns defaults() and sets `error` (naming the file).
  static AdSettings load(const std::filesystem::path& file, std::string& error);

  /// The identifier configured for `platform`; nullopt for other platforms or when none is set.
  std::optional<std::string> gameIdFor(RunningPlatform platform) const;
  /// The placement by name, or nullptr.
  const PlacementDef* placement(std::string_view name) const;
};

/// A game identifier as the service accepts it: seven decimal digits.
bool isValidGameId(std::string_view id);

}  // namespace ashblade
