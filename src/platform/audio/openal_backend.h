#pragma once
// Sound on a real device through OpenAL: one OpenAL source per voice, one buffer per clip (made
// on the clip's first play and kept until the device closes). Voices are flat, non-positional
// sounds; gain and pitch map to AL_GAIN and AL_PITCH.

#include <map>
#include <memory>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/audio_backend.h"

namespace ashblade {

class Log;

class OpenALBackend : public AudioBackend {
 public:
  /// Opens the default output device; nullptr with `error` set when there is none.
  static std::unique_ptr<OpenALBackend> open(Log& log, std::string& error);
  ~OpenALBackend() override;

  std::string name() const override { return deviceName_; }
  VoiceId createVoice() override;
  void releaseVoice(VoiceId voice) override;
  void start(VoiceId voice, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  void update(VoiceId voice, const VoiceParams& params) override;

 private:
  struct Buffer {
    std::shared_ptr<const SoundClip> clip;  // keeps the key alive
    ALuint id = 0;
  };
  struct Voice {
    ALuint source = 0;  // 0 until first started, or when the device had no source left
    VoiceParams applied;
  };

  OpenALBackend(Log& log, ALCdevice* device, ALCcontext* context);
  /// Makes this device's context the current one (several runtimes may exist in one process).
  void bind();
  ALuint bufferFor(const std::shared_ptr<const SoundClip>& clip);
  void apply(Voice& voice, const VoiceParams& params, bool force);
  /// Logs a pending OpenAL error once per kind of operation.
  void check(const char* operation);

  Log& log_;
  ALCdevice* device_;
  ALCcontext* context_;
  std::string deviceName_;
  VoiceId next_ = 1;
  std::map<VoiceId, Voice> voices_;
  std::map<const SoundClip*, Buffer> buffers_;
  std::map<std::string, bool> reported_;
};

}  // namespace ashblade
