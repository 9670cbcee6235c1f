#pragma once
// The audio service of the frame loop: owns the mixer, the clip cache and the backend (a sound
// device through OpenAL, or the silent backend when headless or when no device can be opened),
// and keeps every playing source's sound in step with it. Reach it with
// runtime.system<AudioSystem>().

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_cache.h"
#include "platform/core/ref.h"
#include "platform/runtime/runtime_system.h"

namespace ashblade {

class AudioSource;
class Log;
class Runtime;

/// Opens a device backend; nullptr with `error` set when none can be had.
using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(Log& log, std::string& error)>;

struct AudioSystemDef {
  /// Try to open a sound device; false: the silent backend from the start (headless runs).
  bool useDevice = false;
  /// The runtime's one mixer.
  AudioMixerDef mixer;
  /// How the device is opened; empty: OpenAL's default output device.
  DeviceOpener openDevice;
};

class AudioSystem : public RuntimeSystem {
 public:
  AudioSystem(Runtime& runtime, AudioSystemDef def = {});
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  ClipCache& clips() { return clips_; }
  AudioBackend& backend() { return *backend_; }
  /// Sound goes to a real device (false: the silent backend).
  bool hasDevice() const { return hasDevice_; }
  /// Voices held by sources (playing or not) that are still alive.
  std::size_t voiceCount() const { return voices_.size(); }

  /// Pushes gains (volume times group gain), pitch and looping to the backend, and stops the sound
  /// of sources whose clip has ended.
  void render() override;
  void objectDestroyed(SceneObject& object) override;

  // Used by AudioSource.
  void startVoice(AudioSource& source, const std::shared_ptr<const SoundClip>& clip);
  void stopVoice(AudioSource& source);
  void updateVoice(AudioSource& source);
  /// What the backend is given for a source now.
  VoiceParams paramsFor(const AudioSource& source) const;

 private:
  struct Voice {
    Ref<AudioSource> source;
    bool sounding = false;
  };

  Runtime& runtime_;
  AudioMixer mixer_;
  ClipCache clips_;
  std::unique_ptr<AudioBackend> backend_;
  bool hasDevice_ = false;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace ashblade
