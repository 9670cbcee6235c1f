/*
 * Works out from the clock whether a clip is playing and how far along it is, and tells the audio
 * system when to start, stop or update the voice. Playback is stored as a position at a sync
 * point, and the time passed since then, times the pitch, is added on demand. A pitch change must
 * therefore sync first, or time already played would be rescaled.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

const SoundClip* AudioSource::resolveClip() const {
  if (clip.empty()) {
    clip_.reset();
    loadedClip_.clear();
    return nullptr;
  }
  // The name is compared too, so assigning another clip name takes effect on the next call.
  if (clip_ && loadedClip_ == clip) return clip_.get();
  AudioSystem* audio = runtime().system<AudioSystem>();
  if (!audio) {
    if (!warnedNoSystem_)
      runtime().log().error("AudioSource on \"" + object().path() + "\": no audio system is installed");
    warnedNoSystem_ = true;
    return nullptr;
  }
  clip_ = audio->clips().get(clip);
  loadedClip_ = clip;
  return clip_.get();
}

double AudioSource::length() const {
  const SoundClip* c = resolveClip();
  return c ? c->length() : 0.0;
}

double AudioSource::now() const {
  const Time& time = runtime().time();
  return unscaledTime ? time.unscaledTime() : time.time();
}

// From position 1, synced 2 seconds ago at pitch 1.5, this gives 1 + 2 * 1.5 = 4. A clock reading
// before the sync point adds nothing.
double AudioSource::position() const { return position_ + std::max(0.0, now() - syncedAt_) * pitch_; }

void AudioSource::sync() {
  double p = position();
  double len = length();
  // Keeps a looping position within one cycle: 7 seconds into a 3 second clip becomes 1.
  if (loop && len > 0) p = std::fmod(p, len);
  position_ = p;
  syncedAt_ = now();
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  double len = length();
  // Also keeps time() from calling fmod with a zero length.
  if (len <= 0) return false;
  return loop || position() < len;
}

double AudioSource::time() const {
  if (!isPlaying()) return 0.0;
  double len = length();
  return loop ? std::fmod(position(), len) : std::min(position(), len);
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    runtime().log().warning("AudioSource on \"" + object().path() + "\": cannot play while inactive or disabled");
    return;
  }
  resolveClip();
  AudioSystem* audio = runtime().system<AudioSystem>();
  if (!audio || length() <= 0) {
    // Ends whatever was playing before, so a restart with an unusable clip does not leave the old
    // sound running.
    stop();
    return;
  }
  playing_ = true;
  position_ = 0;
  syncedAt_ = now();
  audio->startVoice(*this, clip_);
}

void AudioSource::stop() {
  playing_ = false;
  position_ = 0;
  // The voice is silenced but kept, and the next play() reuses it.
  if (voice_)
    if (AudioSystem* audio = runtime().system<AudioSystem>()) audio->stopVoice(*this);
}

void AudioSource::setVolume(float volume) {
  if (std::isnan(volume)) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ && playing_)
    if (AudioSystem* audio = runtime().system<AudioSystem>()) audio->updateVoice(*this);
}

void AudioSource::setPitch(float pitch) {
  if (std::isnan(pitch)) return;
  // Time played so far counts at the old pitch.
  if (playing_) sync();
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (voice_ && playing_)
    if (AudioSystem* audio = runtime().system<AudioSystem>()) audio->updateVoice(*this);
}

void AudioSource::onCreate() { resolveClip(); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace ashblade
