#pragma once
// Plays an animation controller file on its object: keeps the parameter values, the current state
// and its time, sets the SpriteRenderer's image and source rectangle to the current frame, calls
// the clip events as named operations on the object's components and runs the state hooks.
// The AnimationSystem advances every active Animator once per frame, after the frame updates and
// timed routines (see AnimationSystem for the order within one pass).
//
// The controller is loaded when the Animator starts (or at the first call that needs it) and the
// default state is entered then. A controller that cannot be used is reported once and the
// Animator does nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/parameter_values.h"
#include "platform/animation/state_hook.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class SpriteRenderer;

/// What the current state is and how far it has played.
struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  /// Seconds played divided by the clip length: 1 at the end of the first pass, 2.5 halfway
  /// through the third pass of a looping clip. Keeps growing after a non-looping clip ends.
  double normalizedTime = 0;
  /// Clip length in seconds at speed 1.
  float length = 0;
  bool loop = false;
};

class Animator : public Component {
 private:
  // What a pass and the calls of game code each frame read come first, right after the
  // Component's own flags, so that one pass touches as few cache lines of the Animator as it can
  // (a level may hold hundreds of Animators). The rest of the private state is further down.
  std::shared_ptr<const AnimatorController> data_;
  double time_ = 0;          // seconds played in the current state, not wrapped
  std::size_t state_ = 0;
  std::uint64_t visit_ = 0;  // counts state entries, so that a pass notices a switch made by a callee
  ParameterValues values_;   // per parameter: bool value, or whether the trigger is set
  Ref<SpriteRenderer> renderer_;
  int depth_ = 0;            // nested state changes (hooks calling play)
  int busy_ = 0;             // inside a pass or state change: the controller is not swapped then
  bool hasState_ = false;
  bool startDue_ = false;    // the events at time 0 of the entered state are still to be called
  bool exiting_ = false;     // exit hooks are running
  bool bindFailed_ = false;
  // boundFile_ equals data_->file, which the Animator compares instead: the file name is shared
  // by every Animator playing that controller (and so stays in the cache), boundFile_'s is not.
  bool boundIsFile_ = false;
  bool rendererOnSelf_ = true;  // rendererPath_ is empty

 public:
  /// Content-relative controller file, e.g. "animation/hero.json".
  std::string controller;
  /// Multiplies the scaled frame time; 0 freezes the animation (negative counts as 0).
  float speed = 1;
  /// Path of the child whose SpriteRenderer shows the frames ("Body/Sprite"); empty: this object.
  std::string sprite;

  void onCreate() override;
  void onStart() override;

  // Parameters. Unknown names do nothing (getBool gives false). A bool and a trigger hold their
  // value the same way: setBool on a trigger sets or clears it, getBool tells whether it is set.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  /// Stays set until a transition requiring it is taken or it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  // Current state (the controller has one layer).
  AnimatorStateInfo currentState() const;
  /// Tag of the current state; empty before the controller is loaded.
  std::string_view currentTag() const;
  bool hasTag(std::string_view tag) const;
  /// Name of the current state; empty before the controller is loaded.
  std::string_view currentStateName() const;
  /// Switches to `state` now, from its start: the current state's exit hooks and the new state's
  /// enter hooks run at once, the new frame is shown at once, and the events at time 0 are called
  /// in the next animation pass. False (and a warning) for an unknown state.
  bool play(std::string_view state);

  /// Takes up the controller file again from the animation system's library (live reload):
  /// parameters start from their defaults and the default state is entered.
  void reloadController();
  /// The controller in use; nullptr while none is loaded or it could not be used.
  const AnimatorController* controllerData() const { return data_.get(); }
  /// This Animator's hook instances of the current state, in file order.
  const std::vector<std::unique_ptr<StateHook>>& hooks() const;
  /// This Animator's hook instances of a state; empty for an unknown state.
  const std::vector<std::unique_ptr<StateHook>>& hooksOf(std::string_view state) const;
  /// The first hook of class T in the current state; nullptr when none.
  template <class T>
  T* hook() const {
    for (const auto& h : hooks())
      if (auto* t = dynamic_cast<T*>(h.get())) return t;
    return nullptr;
  }

  /// One animation pass (called by AnimationSystem): `frameSeconds` is the frame's scaled time.
  void advance(float frameSeconds);
  /// Hints for the AnimationSystem, some Animators ahead of their pass: prefetchSelf asks for the
  /// Animator's own fields a pass reads, prefetchParts (later, once those are in) for its object,
  /// its controller name and its sprite. Neither changes anything.
  void prefetchSelf() const;
  void prefetchParts() const;

  static void describe(TypeBuilder<Animator>& t);

 private:
  enum class HookCall { Enter, Update, Exit };

  /// Loads the controller named by `controller` when it is not the one in use; false when none
  /// can be used.
  bool bind();
  void unbind();
  void changeState(std::size_t target);
  void runHooks(HookCall call);
  void callHook(std::size_t state, std::size_t index, HookCall call);
  bool evaluateTransitions();
  bool holds(const AnimationTransition& t) const;
  void take(const AnimationTransition& t);
  void fireEvents(double from, double to, bool includeStart);
  void showFrame();
  SpriteRenderer* spriteRenderer();
  std::optional<std::size_t> parameter(std::string_view name) const;
  /// Whether this Animator meets `name` for the first time as `what` (a parameter it lacks, an
  /// event no component receives): such a fault is warned about once, not on every frame.
  bool firstWarning(std::string_view what, std::string_view name);

  std::string boundFile_;  // `controller` value that data_ (or the failure) belongs to
  std::vector<std::vector<std::unique_ptr<StateHook>>> hooks_;  // per state
  std::optional<std::size_t> redirect_;  // play() called by an exit hook
  std::string rendererPath_;  // `sprite` value renderer_ was found with
  bool rendererWarned_ = false;
  std::set<std::string, std::less<>> warned_;  // what + '\0' + name, for firstWarning
  bool tracked_ = false;      // known to the AnimationSystem
};

}  // namespace ashblade
