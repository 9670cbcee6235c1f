// The settings store without a writer thread: the snapshot that tick() or flush() hands off is
// written at once on the game thread, with the same atomic write and the same bookkeeping as the
// writer thread's, so flush() finds its write attempted and never waits.

#include <algorithm>

#include "platform/settings/settings_store.h"

namespace ashblade {

void SettingsStore::writeOnGameThread() {
  Snapshot job;
  {
    std::lock_guard lock(mutex_);
    job = std::move(pending_);
    pending_ = {};
    hasPending_ = false;
  }
  const bool ok = writeSnapshot(job);
  if (ok) diskWrites_.fetch_add(1, std::memory_order_release);
  {
    std::lock_guard lock(mutex_);
    attemptedGeneration_ = job.generation;
    if (ok) writtenGeneration_ = job.generation;
  }
  if (ok) {
    inlineRetryAt_ = {};
    return;
  }
  // The values are still unsaved: the next tick() after the retry delay writes them again.
  dirty_ = true;
  inlineRetryAt_ = std::chrono::steady_clock::now() + std::max<std::chrono::milliseconds>(interval_, kMinRetryDelay);
}

}  // namespace ashblade
