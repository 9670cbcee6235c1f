#pragma once
// A reference to the runtime's audio mixer by name, for component fields:
//   t.field("mixer", &VolumeChange::mixer);      // content: "mixer": "Main"  (or null)
// It is resolved at every use against the current runtime's AudioSystem; using an empty one, or
// one whose mixer is not there, throws MissingReference like any required reference.

#include <string>

#include "platform/reflect/field_codec.h"

namespace ashblade {

class AudioMixer;

class MixerRef {
 public:
  MixerRef() = default;
  explicit MixerRef(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  /// The mixer, or nullptr when empty or the current runtime has no mixer of that name.
  AudioMixer* get() const;
  explicit operator bool() const { return get() != nullptr; }
  AudioMixer* operator->() const { return &require(); }
  AudioMixer& operator*() const { return require(); }
  AudioMixer& require() const;

 private:
  std::string name_;
};

template <>
struct FieldCodec<MixerRef> {
  /// A mixer name or null; a name the running game has no mixer for is an error.
  static MixerRef read(const Json& j, const FieldContext&);
  static Json write(const MixerRef& r, const FieldContext&) {
    return r.name().empty() ? Json(nullptr) : Json(r.name());
  }
};

}  // namespace ashblade
