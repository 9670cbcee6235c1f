#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop, after the
// frame updates. A routine is written as straight code:
//
//   Routine PlayerControl::TakeDamage() {
//     if (isAttack) co_return;
//     ...
//     co_await WaitSeconds{isAttackTime};   // scaled game time: pausing stretches it
//     isAttack = false;
//   }
//
// and started with Component::startRoutine(TakeDamage()), which runs the first pass at once.
// A missing reference inside a routine ends that routine only (the runtime logs it).

#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"

namespace ashblade {

class Routine {
 public:
  enum class WaitKind { None, NextFrame, Seconds };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0;  // scaled game time, for WaitKind::Seconds
    std::int64_t waitedFrom = 0;  // the frame in which the wait began; it ends in a later one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

/// Suspends until `seconds` of scaled game time have passed (at the earliest the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends until the next frame's routine phase (also when the wait begins before this frame's
/// routine phase, in a physics step or a frame update).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace ashblade
