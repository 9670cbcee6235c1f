#pragma once
// Where sources' sound goes: a real device (OpenAL) or nowhere (the silent backend). A backend
// only produces sound; whether a source is playing is decided by the source itself, from game
// time, so that it reads the same with or without a device and whatever the volume.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/sound_clip.h"

namespace ashblade {

/// One source's channel on a backend; 0 means none.
using VoiceId = std::uint32_t;

struct VoiceParams {
  /// Linear gain: source volume times its mixer group's gain (0 = silent).
  float gain = 1;
  /// Playback speed factor (2 = twice as fast and an octave up).
  float pitch = 1;
  /// Start over at the end instead of stopping.
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Shown in the log ("silent", or the device's name).
  virtual std::string name() const = 0;
  virtual VoiceId createVoice() = 0;
  /// Stops the voice and frees it; the id is not used again.
  virtual void releaseVoice(VoiceId voice) = 0;
  /// Plays `clip` from its beginning on `voice`, cutting off whatever it was playing.
  virtual void start(VoiceId voice, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params) = 0;
  virtual void stop(VoiceId voice) = 0;
  /// New gain, pitch and looping for a voice that is playing.
  virtual void update(VoiceId voice, const VoiceParams& params) = 0;
};

}  // namespace ashblade
