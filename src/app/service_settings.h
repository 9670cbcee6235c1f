#pragma once
// The engine services' settings a run may change, so that a check can step what depends on time
// (docs/dump-format.md shows how to watch it): the frames a background scene load takes (the
// loading screen's progress rises by 0.9 / frames each frame) and each ad placement's timings.
// They come from a settings file given with `--config FILE` and from flags, which win:
//
//   { "format": "ashblade-run-config",
//     "loadFrames": 60,
//     "ads": { "rewardedVideo": { "videoSeconds": 2, "readySeconds": 0.5, "skippable": false } } }
//
//   --load-frames 60   --ad rewardedVideo.videoSeconds=2
//
// Ad placements take the keys of content/ads.json's placements; an unknown key, placement or a
// bad value is an error naming it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashblade {

class Runtime;

struct ServiceSettings {
  /// Frames a background scene load takes (1 to 100000).
  std::optional<int> loadFrames;
  /// Fields set per ad placement, in the order given.
  std::vector<std::pair<std::string, nlohmann::json>> ads;

  /// Reads a settings file into this (its values below those already set by flags are not
  /// kept: call before the flags are read); false with `error` naming the file and the fault.
  bool load(const std::string& file, std::string& error);
  /// "PLACEMENT.key=VALUE" (VALUE in JSON); false with `error` set when malformed.
  bool addAdFlag(const std::string& text, std::string& error);
  /// Sets the ad timings on the runtime's ad system; false with `error` for an unknown
  /// placement, key or a bad value.
  bool applyAds(Runtime& runtime, std::string& error) const;
};

}  // namespace ashblade
