#pragma once
// A reference to the runtime's audio mixer by name, for component fields:
//   t.field("mixer", &VolumeChange::mixer);      // content: "mixer": "Main"  (or null)
// It is resolved at every use against the current runtime's AudioSystem; using an empty one, or
// one whose mixer is not there, throws MissingReference like any required reference.

#include <string>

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

}  // namespace ashblade
