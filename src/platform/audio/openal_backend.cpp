/*
 * Plays voices through an OpenAL device and context, which open() creates and the destructor gives
 * back. A voice begins as a table entry only: start() gives it a source the first time, finds or
 * fills the clip's buffer, joins the two and plays, and update() then sends just the settings that
 * changed. Calls that take a voice id ignore an unknown one and make this context current before
 * they touch OpenAL.
 */
#include "platform/audio/openal_backend.h"

#include <algorithm>
#include <climits>

// Extension names; the browser's OpenAL (on Web Audio) has no alext.h, and its alc.h defines the
// one name used here.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include "platform/core/log.h"

namespace ashblade {

std::unique_ptr<OpenALBackend> OpenALBackend::open(Log& log, std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no sound output device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "the sound device refused a mixing context";
    // Undone in reverse order, as a device cannot be closed while it still has a context.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(log, device, context));
}

OpenALBackend::OpenALBackend(Log& log, ALCdevice* device, ALCcontext* context)
    : log_(log), device_(device), context_(context) {
  // The full device name needs the enumerate-all extension; the plain one may be generic.
  const ALCchar* name = alcIsExtensionPresent(device_, "ALC_ENUMERATE_ALL_EXT")
                            ? alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER)
                            : alcGetString(device_, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "OpenAL device";
  alListener3f(AL_POSITION, 0, 0, 0);
  alListenerf(AL_GAIN, 1.0f);
  check("set up the listener");
}

OpenALBackend::~OpenALBackend() {
  // The deletes below act on the current context, which may belong to another runtime.
  bind();
  for (auto& [id, v] : voices_) {
    if (v.source) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
  }
  // Buffers can only go once no source holds them.
  for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
  alGetError();
  // A context must not be current when it is destroyed.
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenALBackend::bind() {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Reading the error also clears it, so a repeated failure is still consumed, only not logged.
// Calls that pass the same operation text share one warning.
void OpenALBackend::check(const char* operation) {
  ALenum e = alGetError();
  if (e == AL_NO_ERROR) return;
  bool& done = reported_[operation];
  if (done) return;
  done = true;
  const ALchar* text = alGetString(e);
  log_.warning(std::string("sound device: cannot ") + operation + " (" + (text ? text : "OpenAL error") + ")");
}

// Ids count up from 1 and do not return to use on release. No source is taken yet, as devices have
// a limited number.
VoiceId OpenALBackend::createVoice() {
  VoiceId id = next_++;
  voices_[id] = Voice{};
  return id;
}

void OpenALBackend::releaseVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (it->second.source) {
    bind();
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    check("free a source");
  }
  voices_.erase(it);
}

// Returns 0 on failure and does not remember it, so the next play of the clip tries again.
ALuint OpenALBackend::bufferFor(const std::shared_ptr<const SoundClip>& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.id;
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    check("create a sound buffer");
    return 0;
  }
  // The size is capped at 2147483644, the largest multiple of 4 in an int, so a huge clip is cut
  // at a whole frame (4 bytes in stereo).
  std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
  alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(std::min<std::size_t>(bytes, INT_MAX & ~3)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    log_.warning("sound device: cannot take the samples of \"" + clip->file + "\"");
    alDeleteBuffers(1, &id);
    return 0;
  }
  // Holding the clip keeps its address from being reused by another clip, which would then find
  // this buffer.
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

// OpenAL rejects a negative gain and a pitch of 0, hence the limits: pitch 0 goes out as 0.0001.
// The request is stored unclamped, so repeating it sends nothing.
void OpenALBackend::apply(Voice& voice, const VoiceParams& params, bool force) {
  if (force || params.gain != voice.applied.gain) alSourcef(voice.source, AL_GAIN, std::max(params.gain, 0.0f));
  if (force || params.pitch != voice.applied.pitch) alSourcef(voice.source, AL_PITCH, std::max(params.pitch, 0.0001f));
  if (force || params.loop != voice.applied.loop) alSourcei(voice.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  voice.applied = params;
  check("set a source's gain, pitch or looping");
}

void OpenALBackend::start(VoiceId id, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !clip || clip->samples.empty()) return;
  bind();
  Voice& voice = it->second;
  if (!voice.source) {
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
      voice.source = 0;
      check("create a source (too many sounds at once)");
      return;
    }
    // Flat sound: at the listener, no distance attenuation.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0);
  }
  ALuint buffer = bufferFor(clip);
  if (!buffer) return;
  // OpenAL refuses a new buffer on a source that is playing or paused.
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  // Forced, because a fresh source has not yet been sent the values in `applied`.
  apply(voice, params, true);
  alSourceRewind(voice.source);
  alSourcePlay(voice.source);
  check("play a sound");
}

void OpenALBackend::stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  bind();
  alSourceStop(it->second.source);
  check("stop a sound");
}

// Before the first start() there is no source and the change is dropped; start() sends the full
// set itself.
void OpenALBackend::update(VoiceId id, const VoiceParams& params) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !it->second.source) return;
  bind();
  apply(it->second, params, false);
}

}  // namespace ashblade
