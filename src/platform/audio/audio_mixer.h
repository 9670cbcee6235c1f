#pragma once
// The game's mixer: named float parameters in decibels that scale the mixer groups.
//   "Master"  scales every group.
//   "Music"   scales the Music group (under Master).
// 0 dB leaves the level as it is (gain 1); -80 dB (the floor) is silence. Changes apply at once,
// without a fade.

#include <string>
#include <string_view>

#include "platform/audio/mixer_group.h"

namespace ashblade {

/// Linear gain for a level in decibels: 10^(dB/20), and exactly 0 at or below -80 dB.
float decibelsToGain(float decibels);

struct AudioMixerDef {
  /// Name content uses to refer to this mixer.
  std::string name = "Main";
  /// Starting "Master" level, dB.
  float masterDb = 0;
  /// Starting "Music" level, dB.
  float musicDb = 0;
};

class AudioMixer {
 public:
  /// Levels are clamped to this range, dB.
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  explicit AudioMixer(AudioMixerDef def = {});

  const std::string& name() const { return name_; }

  /// Sets a parameter, clamped to kSilentDb..kMaxDb; false (and no change) for an unknown name or
  /// a value that is not a number.
  bool setFloat(std::string_view parameter, float decibels);
  /// Reads a parameter into `decibels`; false (and `decibels` untouched) for an unknown name.
  bool getFloat(std::string_view parameter, float& decibels) const;

  /// Linear gain a source in `group` is scaled by.
  float groupGain(MixerGroup group) const;

 private:
  float* parameter(std::string_view name);

  std::string name_;
  float masterDb_;
  float musicDb_;
};

}  // namespace ashblade
