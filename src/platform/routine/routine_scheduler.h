#pragma once
// Keeps the timed routines of all components and resumes those that are due, once per frame.

#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/routine/routine.h"

namespace ashblade {

class Component;
class Runtime;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the first pass at once and keeps the routine if it suspended.
  void start(Component& owner, Routine routine);
  /// Resumes every routine that is due at scaled game time `now`. Routines whose owner is
  /// destroyed end; those whose owner is inactive wait.
  void resumeDue(double now);
  /// Ends all routines of one owner.
  void stopAll(const Component& owner);
  std::size_t count() const { return entries_.size(); }
  /// Ends every routine (the runtime is going away).
  void clear();

 private:
  struct Entry {
    Handle owner;
    Routine::Handle coroutine;
  };
  /// Resumes once; returns false when the routine has finished (normally or by an error).
  bool step(Component& owner, Routine::Handle coroutine);

  Runtime& runtime_;
  std::vector<Entry> entries_;
  bool resuming_ = false;
  Routine::Handle current_;    // the routine being resumed right now
  bool stopCurrent_ = false;   // stopAll() was asked for the running routine
  std::vector<Entry> added_;  // started while resuming; joined afterwards
};

}  // namespace ashblade
