/*
 * Changes travel to the disk as numbered snapshots. handOff() copies the values under the next
 * number into the single pending_ slot; the writer takes them out, and writeSnapshot() encodes
 * them for files_.write(). After an attempt the writer publishes the number it tried and, on
 * success, the number written, and flush() compares its own number with both. mutex_ guards the
 * slot, the stop flag and those two numbers, and is released during the disk work, so that a slow
 * write does not hold up tick().
 */
#include "platform/settings/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>

#include "platform/settings/quoted_path.h"

namespace ashblade {

SettingsStore::SettingsStore(SettingsStoreDef def, Log& log)
    : path_(std::move(def.file)),
      interval_(def.flushIntervalMs),
      log_(log),
      memoryOnly_(path_.empty()),
      afterWrite_(std::move(def.afterWrite)),
      files_(path_) {
  if (memoryOnly_) return;
  SettingsLoad loaded = files_.load(log_, std::time(nullptr));
  values_.reserve(loaded.entries.size());
  for (auto& [key, value] : loaded.entries) values_.emplace(std::move(key), value);
  writesDisabled_ = !loaded.writable;
  // Started last: from here on files_ belongs to the writer, so the load must be over.
  if (def.writerThread) writer_ = std::thread(&SettingsStore::writerLoop, this);
}

SettingsStore::~SettingsStore() {
  if (memoryOnly_) return;
  // Must come before stop_ is set: the loop leaves on stop_ without trying a waiting retry again.
  flush();
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

std::filesystem::path SettingsStore::defaultDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    // Relative XDG paths are invalid and must be ignored.
    if (std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "ashblade";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "ashblade";
  }
  // No HOME (some service environments): ask the user database.
  passwd entry{};
  passwd* found = nullptr;
  char buffer[4096];
  // A user without an entry gives 0 with `found` null, hence both tests. pw_dir points into
  // `buffer`, so the path is built before returning.
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
      *found->pw_dir != '\0') {
    return std::filesystem::path(found->pw_dir) / ".local" / "share" / "ashblade";
  }
  return std::filesystem::path(".local") / "share" / "ashblade";
}

void SettingsStore::tick() {
  if (!dirty_ || writesDisabled_ || memoryOnly_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first change goes out at once. With 250 ms, a hand-off at 1000 makes a change at 1100 wait
  // for the first tick at 1250 or later.
  if (handedGeneration_ != 0 && now - lastHandOff_ < interval_) return;
  if (now < inlineRetryAt_) return;
  lastHandOff_ = now;
  handOff();
}

void SettingsStore::handOff() {
  Snapshot snapshot;
  snapshot.generation = ++handedGeneration_;
  snapshot.entries.assign(values_.begin(), values_.end());
  dirty_ = false;
  {
    std::lock_guard lock(mutex_);
    std::swap(pending_, snapshot);  // an unwritten older snapshot is superseded
    hasPending_ = true;
  }
  if (!writer_.joinable()) return writeOnGameThread();
  wake_.notify_one();
}

bool SettingsStore::flush() {
  if (memoryOnly_) return true;
  if (writesDisabled_) return false;
  if (dirty_) {
    lastHandOff_ = std::chrono::steady_clock::now();
    handOff();
  }
  auto waitForAttempt = [this] {
    // A retry of snapshot 4 does not end the wait for 5. With nothing handed off yet, 0 >= 0
    // returns at once.
    const std::uint64_t generation = handedGeneration_;
    std::unique_lock lock(mutex_);
    attempted_.wait(lock, [&] { return attemptedGeneration_ >= generation; });
    return writtenGeneration_ >= generation;
  };
  // The second round needs a new number: the failed one already counts as attempted, so waiting on
  // it would return immediately.
  if (waitForAttempt()) return true;
  // The last write failed and waits for its retry: try again right now.
  handOff();
  return waitForAttempt();
}

void SettingsStore::writerLoop() {
  const auto retryDelay = std::max<std::chrono::milliseconds>(interval_, kMinRetryDelay);
  Snapshot retry;
  bool hasRetry = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto ready = [this] { return hasPending_ || stop_; };
    if (hasRetry) {
      wake_.wait_for(lock, retryDelay, ready);
    } else {
      wake_.wait(lock, ready);
    }

    Snapshot job;
    // A pending snapshot goes before a waiting retry, which is then dropped as older, so the
    // published numbers never go back.
    if (hasPending_) {
      job = std::move(pending_);
      pending_ = {};
      hasPending_ = false;
    } else if (stop_) {
      break;
    } else if (hasRetry) {
      job = std::move(retry);
    } else {
      continue;
    }
    hasRetry = false;

    lock.unlock();
    const bool ok = writeSnapshot(job);
    if (ok) diskWrites_.fetch_add(1, std::memory_order_release);
    lock.lock();

    attemptedGeneration_ = job.generation;
    if (ok) {
      writtenGeneration_ = job.generation;
    } else {
      retry = std::move(job);
      hasRetry = true;
    }
    attempted_.notify_all();
  }
}

bool SettingsStore::writeSnapshot(Snapshot& snapshot) {
  std::string error;
  bool ok = false;
  // An exception that left the writer thread would end the process, so it becomes an ordinary
  // failed attempt.
  try {
    // The hash map yields its entries in no fixed order; sorted, equal values reach the encoder
    // alike.
    std::sort(snapshot.entries.begin(), snapshot.entries.end());
    ok = files_.write(encodeSettings(snapshot.entries), error);
  } catch (const std::exception& e) {
    error = std::string("cannot encode settings for ") + quotedPath(path_) + ": " + e.what();
  }

  if (ok) {
    if (failedAttempts_ > 0) {
      log_.info("settings: saved " + quotedPath(path_) + " after " + std::to_string(failedAttempts_) + " failed attempts");
    }
    failedAttempts_ = 0;
    lastWriteError_.clear();
    if (afterWrite_) afterWrite_();
    return true;
  }
  ++failedAttempts_;
  // One line per distinct failure: a full disk retried every interval would
  // otherwise flood the log.
  if (error != lastWriteError_) {
    log_.error("settings: cannot save " + quotedPath(path_) + ": " + error + "; will retry");
    lastWriteError_ = error;
  }
  return false;
}

}  // namespace ashblade
