/*
 * Runs the coroutines that components start. A coroutine that suspends is kept with its owner's
 * handle; the wait types write into its promise what it waits for, and resumeDue reads that once
 * per frame and resumes the due ones through step. While resumeDue walks entries_, start and
 * stopAll leave its length alone: new routines go to added_, ended ones leave an empty handle, and
 * both are settled after the walk.
 */
#include "platform/routine/routine_scheduler.h"

#include <algorithm>

#include "platform/runtime/runtime.h"
#include "platform/scene/component.h"

namespace ashblade {

namespace {
std::int64_t currentFrame() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? rt->time().frameCount() : 0;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.waitKind = Routine::WaitKind::Seconds;
  Runtime* rt = Runtime::currentOrNull();
  // A wait of 0.5 begun at time 2.0 in frame 120 gives resumeAt 2.5; it ends in the first pass
  // after frame 120 whose time is at least 2.5.
  p.resumeAt = (rt ? rt->time().time() : 0.0) + static_cast<double>(seconds);
  p.waitedFrom = currentFrame();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().waitKind = Routine::WaitKind::NextFrame;
  h.promise().waitedFrom = currentFrame();
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  for (auto& e : entries_)
    if (e.coroutine) e.coroutine.destroy();
  for (auto& e : added_)
    if (e.coroutine) e.coroutine.destroy();
  entries_.clear();
  added_.clear();
}

bool RoutineScheduler::step(Component& owner, Routine::Handle coroutine) {
  // Cleared before the resume, so a suspension that sets no wait kind is due at the next pass
  // instead of repeating the previous wait.
  coroutine.promise().waitKind = Routine::WaitKind::None;
  // A running routine may start another, which steps inside this call, so the outer routine's
  // state is put back afterwards.
  Routine::Handle outer = current_;
  bool outerStop = stopCurrent_;
  current_ = coroutine;
  stopCurrent_ = false;
  coroutine.resume();
  bool stopped = stopCurrent_;
  current_ = outer;
  stopCurrent_ = outerStop;
  if (auto error = coroutine.promise().error) {
    coroutine.promise().error = nullptr;
    runtime_.reportCallbackError(owner, "timed routine", error);
    return false;
  }
  return !stopped && !coroutine.done();
}

void RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!step(owner, h)) {
    h.destroy();
    return;
  }
  (resuming_ ? added_ : entries_).push_back({owner.handle(), h});
}

void RoutineScheduler::resumeDue(double now) {
  const std::int64_t frame = runtime_.time().frameCount();
  resuming_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.coroutine) continue;
    auto* owner = dynamic_cast<Component*>(runtime_.registry().resolve(e.owner));
    if (!owner) {
      e.coroutine.destroy();
      e.coroutine = {};
      continue;
    }
    // The deadline does not move while the owner is inactive: a delay that runs out meanwhile is
    // due at the first pass after it is active again.
    if (!owner->object().activeInHierarchy()) continue;
    auto& p = e.coroutine.promise();
    // No wait ends in the frame it began in, even when it began before this routine phase.
    const bool laterFrame = p.waitedFrom < frame;
    bool due = p.waitKind == Routine::WaitKind::None ||
               (p.waitKind == Routine::WaitKind::NextFrame && laterFrame) ||
               (p.waitKind == Routine::WaitKind::Seconds && laterFrame && now >= p.resumeAt);
    if (!due) continue;
    Routine::Handle h = e.coroutine;
    if (!step(*owner, h)) {
      h.destroy();
      // `e` may be invalid if step() stopped routines of this owner; find it again by handle.
      for (auto& again : entries_)
        if (again.coroutine == h) again.coroutine = {};
    }
  }
  resuming_ = false;
  std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
  entries_.insert(entries_.end(), added_.begin(), added_.end());
  added_.clear();
}

void RoutineScheduler::stopAll(const Component& owner) {
  auto stop = [&](std::vector<Entry>& list) {
    for (auto& e : list) {
      if (e.coroutine && e.owner == owner.handle()) {
        // A routine cannot be destroyed while it runs; it ends when it next suspends.
        if (e.coroutine == current_) {
          // This makes step return false, and its caller then destroys the coroutine, since the
          // entry no longer holds it.
          stopCurrent_ = true;
        } else {
          e.coroutine.destroy();
        }
        e.coroutine = {};
      }
    }
  };
  stop(entries_);
  stop(added_);
  if (!resuming_) {
    std::erase_if(entries_, [](const Entry& e) { return !e.coroutine; });
    std::erase_if(added_, [](const Entry& e) { return !e.coroutine; });
  }
}

}  // namespace ashblade
