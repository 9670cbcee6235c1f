#pragma once
// Plays a sound clip. Whether it is playing follows game time: a clip of length L at pitch p plays
// for L/p seconds of scaled game time (so pausing the game stretches it), and a looping source
// plays until stopped. A source marked `unscaledTime` (the sounds of menus and UI) follows real
// time instead, so it plays and ends the same while the game is paused. This holds with or without a sound device and at any volume or mixer
// level: a source at volume 0 on a muted group still reports playing.
//
// Deactivating or destroying the object stops the source.

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_group.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class AudioSource : public Component {
 public:
  /// Pitch is kept within this range (no reverse playback).
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 16.0f;

  /// Content-relative WAV file ("sounds/jump.wav"); empty for none.
  std::string clip;
  /// Start over at the end until stopped.
  bool loop = false;
  /// Play whenever the source becomes active and enabled (at scene load, activation).
  bool playOnAwake = true;
  /// Mixer group the sound goes through.
  MixerGroup group = MixerGroup::SFX;
  /// Plays in real time, untouched by pausing (menu and UI sounds). Set before playing.
  bool unscaledTime = false;

  /// Starts the clip from its beginning (restarting it when already playing). A source without a
  /// usable clip stays silent and does not play; so does one on an inactive object.
  void play();
  void stop();
  bool isPlaying() const;

  /// 0 (silent) to 1; values outside are clamped.
  float volume() const { return volume_; }
  void setVolume(float volume);
  /// Playback speed factor (1 = normal); clamped to kMinPitch..kMaxPitch. Takes effect at once,
  /// also on a sound that is playing.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);

  /// Seconds into the clip the playback is (at pitch 1 rates); 0 when not playing.
  double time() const;
  /// Length of the clip in seconds at pitch 1; 0 without a usable clip.
  double length() const;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<AudioSource>& t);

 private:
  friend class AudioSystem;

  const SoundClip* resolveClip() const;
  double now() const;
  /// Clip seconds played since the last sync point.
  double position() const;
  /// Folds the time played so far into the position (before pitch or looping changes).
  void sync();
  /// The sound ended by itself; called by the AudioSystem.
  void finished() { playing_ = false; }

  float volume_ = 1;
  float pitch_ = 1;
  bool playing_ = false;
  double position_ = 0;  // clip seconds at syncedAt_
  double syncedAt_ = 0;  // game time of the last sync
  mutable std::shared_ptr<const SoundClip> clip_;
  mutable std::string loadedClip_;
  mutable bool warnedNoSystem_ = false;
  VoiceId voice_ = 0;
};

}  // namespace ashblade
