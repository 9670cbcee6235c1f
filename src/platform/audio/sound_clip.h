#pragma once
// A sound loaded into memory: 16-bit samples, interleaved when stereo. A clip that failed to load
// keeps the reason in `error` and has no samples, so it plays as silence of zero length.

#include <cstdint>
#include <string>
#include <vector>

namespace ashblade {

struct SoundClip {
  /// Content-relative file name the clip was loaded from (shown in messages).
  std::string file;
  /// Frames per second.
  int sampleRate = 0;
  /// 1 (mono) or 2 (stereo).
  int channels = 0;
  /// Signed 16-bit samples; 8-bit files are widened on load.
  std::vector<std::int16_t> samples;
  /// Why the file could not be used; empty when it loaded.
  std::string error;

  bool ok() const { return error.empty(); }
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  /// Seconds the clip lasts at pitch 1; 0 for a failed or empty clip.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace ashblade
