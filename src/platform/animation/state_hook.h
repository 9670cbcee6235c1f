#pragma once
// A state hook: a small piece of game logic attached to a state of an animation controller, e.g.
// "destroy the object when the death animation starts". Each Animator owns one instance per hook
// per state, so values a hook keeps (timers, counters) belong to one character.
//
// Calls, all inside the animation pass of a frame (or inside Animator::play):
//   onStateEnter  when the state is entered,
//   onStateUpdate once in every animation pass while the state is current, including the pass
//                 in which it was entered (after onStateEnter),
//   onStateExit   when the state is left for another one (or re-entered).
// A failure inside a call (e.g. a missing reference) ends only that call; it is logged with the
// hook and the object.

namespace ashblade {

class Animator;

class StateHook {
 public:
  virtual ~StateHook() = default;

  virtual void onStateEnter(Animator& /*animator*/) {}
  virtual void onStateUpdate(Animator& /*animator*/) {}
  virtual void onStateExit(Animator& /*animator*/) {}

 protected:
  StateHook() = default;
  // Instances are copied from the prototype that holds a controller file's field values.
  StateHook(const StateHook&) = default;
  StateHook& operator=(const StateHook&) = default;
};

}  // namespace ashblade
