/*
 * Resolves a mixer name against the current runtime's audio system on each call, so the result is
 * null while there is no runtime or audio system.
 */
#include "platform/audio/mixer_ref.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_ref_codec.h"
#include "platform/runtime/runtime.h"

namespace ashblade {
namespace {

AudioSystem* currentAudio() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->system<AudioSystem>() : nullptr;
}

}  // namespace

AudioMixer* MixerRef::get() const {
  if (name_.empty()) return nullptr;
  AudioSystem* audio = currentAudio();
  // The system has a single mixer, so the lookup is one name comparison.
  if (!audio || audio->mixer().name() != name_) return nullptr;
  return &audio->mixer();
}

AudioMixer& MixerRef::require() const {
  AudioMixer* m = get();
  if (!m) throwMissingReference("AudioMixer");
  return *m;
}

MixerRef FieldCodec<MixerRef>::read(const Json& j, const FieldContext&) {
  // A JSON null is a valid way to name no mixer, while an empty string is an error.
  if (j.is_null()) return {};
  if (!j.is_string() || j.get<std::string>().empty())
    throw FieldError("expected an audio mixer name, got " + detail::describe(j));
  std::string name = j.get<std::string>();
  // Without an audio system the name is accepted unchecked, and get() compares it later.
  if (AudioSystem* audio = currentAudio(); audio && audio->mixer().name() != name)
    throw FieldError("no audio mixer named \"" + name + "\" (the mixer is \"" + audio->mixer().name() + "\")");
  return MixerRef(std::move(name));
}

}  // namespace ashblade
