#pragma once
// The backend without a sound device (headless runs, tests, machines without audio output). It
// keeps a table of what each voice would be playing, so that what reaches a device can be checked
// without one.

#include <map>

#include "platform/audio/audio_backend.h"

namespace ashblade {

struct SilentVoice {
  std::shared_ptr<const SoundClip> clip;
  VoiceParams params;
  /// Started and not stopped since.
  bool sounding = false;
  /// Times start() was called on this voice.
  int starts = 0;
};

class SilentBackend : public AudioBackend {
 public:
  std::string name() const override { return "silent"; }
  VoiceId createVoice() override;
  void releaseVoice(VoiceId voice) override { voices_.erase(voice); }
  void start(VoiceId voice, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  void update(VoiceId voice, const VoiceParams& params) override;

  /// The voice's state, or nullptr for an unknown or released voice.
  const SilentVoice* voice(VoiceId voice) const;
  std::size_t voiceCount() const { return voices_.size(); }
  /// Voices started and not stopped.
  std::size_t soundingCount() const;

 private:
  VoiceId next_ = 1;
  std::map<VoiceId, SilentVoice> voices_;
};

}  // namespace ashblade
