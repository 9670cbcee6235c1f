/*
 * Keeps two levels in decibels and turns them into the linear gain of a mixer group. Gains are
 * worked out from the stored levels on each call, so a change shows in the next gain asked for.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace ashblade {

float decibelsToGain(float decibels) {
  // Written as a negated test so that NaN also gives 0. Above the floor, 20 dB gives 10 and -20 dB
  // gives 0.1.
  if (!(decibels > AudioMixer::kSilentDb)) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer(AudioMixerDef def)
    : name_(std::move(def.name)),
      masterDb_(std::clamp(def.masterDb, kSilentDb, kMaxDb)),
      musicDb_(std::clamp(def.musicDb, kSilentDb, kMaxDb)) {}

float* AudioMixer::parameter(std::string_view name) {
  if (name == "Master") return &masterDb_;
  if (name == "Music") return &musicDb_;
  return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float decibels) {
  float* p = parameter(name);
  // NaN is refused here because std::clamp would let it through.
  if (!p || std::isnan(decibels)) return false;
  *p = std::clamp(decibels, kSilentDb, kMaxDb);
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& decibels) const {
  const float* p = const_cast<AudioMixer*>(this)->parameter(name);
  if (!p) return false;
  decibels = *p;
  return true;
}

float AudioMixer::groupGain(MixerGroup group) const {
  float master = decibelsToGain(masterDb_);
  switch (group) {
    // Gains multiply: Master and Music both at -20 dB give 0.1 * 0.1 = 0.01.
    case MixerGroup::Music: return master * decibelsToGain(musicDb_);
    case MixerGroup::Master:
    case MixerGroup::SFX: return master;
  }
  return master;
}

}  // namespace ashblade
