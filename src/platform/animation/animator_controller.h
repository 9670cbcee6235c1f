#pragma once
// A loaded animation controller file (docs/animation-format.md): parameters, sprite clips, states
// and their transitions. Read-only once loaded; every Animator that names the file shares it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/rect.h"

namespace ashblade {

class HookType;
class StateHook;

struct AnimationParameter {
  enum class Kind { Bool, Trigger };
  std::string name;
  Kind kind = Kind::Bool;
  /// Starting value of a bool; triggers start unset.
  bool defaultValue = false;
};

struct SpriteFrame {
  /// Content-relative image file.
  std::string image;
  /// Part of the image in its pixels; w == 0 means the whole image.
  Rect source;
  /// Seconds the frame is shown at speed 1.
  float duration = 0;
};

struct ClipEvent {
  /// Seconds from the start of the clip, 0 to the clip's length.
  float time = 0;
  /// Named operation called on the animated object's components.
  std::string call;
};

struct AnimationClip {
  std::string name;
  std::vector<SpriteFrame> frames;  // at least one
  /// End time of each frame from the clip start (running sum of the durations).
  std::vector<float> frameEnds;
  /// Sorted by time; events at the same time keep their file order.
  std::vector<ClipEvent> events;
  bool loop = true;
  /// Sum of the frame durations; always > 0.
  float length = 0;

  /// The frame shown `seconds` after the clip started (wrapped for looping clips, held on the
  /// last frame for the others).
  const SpriteFrame& frameAt(double seconds) const;
};

struct TransitionCondition {
  std::size_t parameter = 0;
  /// Value a bool must have; always true for a trigger (it must be set).
  bool value = true;
};

struct AnimationTransition {
  std::size_t target = 0;
  /// All must hold. Triggers among them are consumed when the transition is taken.
  std::vector<TransitionCondition> conditions;
  /// Also requires the state's normalized time (1 = end of the first pass) to have reached this.
  std::optional<float> exitTime;
  /// Any-state transitions only: whether it may be taken while its target is the current state.
  bool canReenter = false;
};

struct HookEntry {
  std::shared_ptr<const HookType> type;
  /// An instance holding the file's field values; Animators copy it.
  std::shared_ptr<const StateHook> prototype;
};

struct AnimationState {
  std::string name;
  std::string tag;
  std::size_t clip = 0;
  /// Multiplies the Animator's speed while this state plays.
  float speed = 1;
  std::vector<HookEntry> hooks;
  /// Evaluated in file order after the any-state transitions.
  std::vector<AnimationTransition> transitions;
};

struct AnimatorController {
  /// Content-relative file it was loaded from.
  std::string file;
  std::vector<AnimationParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimationState> states;
  /// Evaluated first, in file order, from whatever state is current.
  std::vector<AnimationTransition> anyState;
  std::size_t defaultState = 0;

  std::optional<std::size_t> findState(std::string_view name) const;
  std::optional<std::size_t> findParameter(std::string_view name) const;
  const AnimationClip& clipOf(std::size_t state) const { return clips[states[state].clip]; }
};

}  // namespace ashblade
