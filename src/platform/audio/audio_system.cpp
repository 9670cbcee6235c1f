/*
 * Ties sources to backend voices and keeps the two in step. A voice is created on a source's first
 * start and kept across stops until the source's object is destroyed or the source is found gone.
 * Sources judge from time whether they still play; render() asks them, silences the voices of
 * those that have ended and sends current parameters for the rest.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

AudioSystem::AudioSystem(Runtime& runtime, AudioSystemDef def)
    : runtime_(runtime), mixer_(std::move(def.mixer)), clips_(runtime.def().contentDir, runtime.log()) {
  if (def.useDevice) {
    DeviceOpener open = def.openDevice;
    if (!open) open = [](Log& log, std::string& error) -> std::unique_ptr<AudioBackend> {
      return OpenALBackend::open(log, error);
    };
    std::string error;
    backend_ = open(runtime_.log(), error);
    if (backend_) {
      hasDevice_ = true;
      runtime_.log().info("sound: playing on \"" + backend_->name() + "\"");
    } else {
      // Not an error: the game runs the same without sound.
      runtime_.log().warning("sound: " + (error.empty() ? std::string("no device") : error) +
                             "; going on without sound");
    }
  }
  // From here on backend_ is set, so the other methods use it without a check.
  if (!backend_) backend_ = std::make_unique<SilentBackend>();
}

AudioSystem::~AudioSystem() {
  // Done in the destructor body, while the backend member still exists.
  for (auto& [id, v] : voices_) backend_->releaseVoice(id);
}

VoiceParams AudioSystem::paramsFor(const AudioSource& source) const {
  // Volume 0.5 in a group with gain 0.1 gives 0.05.
  return VoiceParams{source.volume() * mixer_.groupGain(source.group), source.pitch(), source.loop};
}

void AudioSystem::startVoice(AudioSource& source, const std::shared_ptr<const SoundClip>& clip) {
  if (!source.voice_) {
    source.voice_ = backend_->createVoice();
    // The Ref lets render() notice a source that has gone away.
    voices_[source.voice_] = Voice{Ref<AudioSource>(source)};
  }
  backend_->start(source.voice_, clip, paramsFor(source));
  voices_[source.voice_].sounding = true;
}

void AudioSystem::stopVoice(AudioSource& source) {
  auto it = voices_.find(source.voice_);
  // An unknown id or an already silent voice needs no backend call.
  if (it == voices_.end() || !it->second.sounding) return;
  backend_->stop(source.voice_);
  it->second.sounding = false;
}

void AudioSystem::updateVoice(AudioSource& source) {
  auto it = voices_.find(source.voice_);
  if (it != voices_.end() && it->second.sounding) backend_->update(source.voice_, paramsFor(source));
}

void AudioSystem::render() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    AudioSource* source = it->second.source.get();
    if (!source) {  // gone without passing through objectDestroyed
      backend_->releaseVoice(it->first);
      // erase() returns the next entry, which is why the loop header has no increment.
      it = voices_.erase(it);
      continue;
    }
    if (it->second.sounding) {
      if (!source->isPlaying()) {
        // Without clearing the flag, turning on loop later would make the ended source report
        // playing again.
        source->finished();
        backend_->stop(it->first);
        it->second.sounding = false;
      } else {
        if (source->loop) source->sync();  // keeps the position within one cycle
        backend_->update(it->first, paramsFor(*source));
      }
    }
    ++it;
  }
}

void AudioSystem::objectDestroyed(SceneObject& object) {
  for (auto& c : object.components()) {
    auto* source = dynamic_cast<AudioSource*>(c.get());
    if (!source || !source->voice_) continue;
    source->finished();
    backend_->releaseVoice(source->voice_);
    voices_.erase(source->voice_);
    // With the id back at 0, a later stop() on this source makes no voice call.
    source->voice_ = 0;
  }
}

}  // namespace ashblade
