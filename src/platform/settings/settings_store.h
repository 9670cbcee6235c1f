#pragma once
// The game's persistent key-value settings: 32-bit ints by name (coins,
// unlocked items, menu choices). Reads and writes are plain in-memory hash-map
// operations on the game thread; the store makes changes durable on its own
// schedule from a background writer thread (or, where there are no threads,
// from tick() on the game thread), so the game never flushes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/settings/settings_file_format.h"
#include "platform/settings/settings_files.h"
#include "platform/settings/store_values.h"

namespace ashblade {

struct SettingsStoreDef {
  /// File holding the settings, usually defaultDirectory() / "settings.json".
  /// Its folder is created if missing. Empty: the values live in memory only
  /// and nothing is read or written (tests that do not test persistence).
  std::filesystem::path file;
  /// Milliseconds a change may wait in memory before tick() hands it to the
  /// writer thread. Changes made within one interval are written together.
  /// Default 250 ms: a change is on disk well under one second later.
  /// 0 hands off at every tick() that follows a change. A failed write is
  /// retried by the writer thread after this interval (at least 100 ms).
  std::uint32_t flushIntervalMs = 250;
  /// true: writes run on a background writer thread. false: on the game
  /// thread, inside the tick() or flush() that hands them off (platforms
  /// without threads); the batching, the atomic write and the retries are the
  /// same, and flush() never waits for another thread.
  bool writerThread = true;
  /// Called after each completed, durable write (on the thread that wrote),
  /// e.g. to copy the save folder into the browser's storage. May be empty.
  std::function<void()> afterWrite;
};

class SettingsStore : public StoreValues {
 public:
  /// Opens the store on def.file and loads it (see SettingsFiles for the files
  /// it keeps). A missing file starts an empty store. A damaged file is
  /// reported to `log` as one error, moved aside for inspection (never
  /// overwritten), and the store starts from every value that can still be
  /// read in it, the rest from the previous good copy. A read-only file is
  /// read but never replaced. A leftover temporary file from a killed write
  /// is removed.
  explicit SettingsStore(SettingsStoreDef def, Log& log);
  /// Writes any unsaved change synchronously, then stops the writer thread.
  ~SettingsStore();

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// "$XDG_DATA_HOME/ashblade", or "$HOME/.local/share/ashblade" when
  /// XDG_DATA_HOME is unset or not absolute. Does not create the folder.
  static std::filesystem::path defaultDirectory();

  // Game-thread interface: the members below (apart from diskWrites()) must be
  // called from the one thread that owns the store.

  // getInt, setInt and entries (store_values.h) are the game's face of the store.

  /// Call once per frame. When something changed and the last hand-off is at
  /// least flushIntervalMs old, copies the values and wakes the writer thread.
  void tick();
  /// Writes the current values to disk now and waits until that is done (for
  /// application quit and loss of focus). Returns true if the current values
  /// are on disk (always, for a memory-only store); on failure the error is
  /// logged and the write is retried on the store's schedule.
  bool flush();

  /// The settings file; empty for a memory-only store.
  const std::filesystem::path& file() const { return path_; }

  /// Number of snapshots tick() and flush() have handed to the writer.
  std::uint64_t snapshotsHandedOff() const { return handedGeneration_; }
  /// Number of completed, durable file writes. Safe to call from any thread.
  std::uint64_t diskWrites() const { return diskWrites_.load(std::memory_order_acquire); }

 private:
  struct Snapshot {
    std::uint64_t generation = 0;
    SettingsEntries entries;
  };

  void handOff();
  void writerLoop();
  /// Without a writer thread: writes the pending snapshot now (settings_store_inline.cpp).
  void writeOnGameThread();
  bool writeSnapshot(Snapshot& snapshot);

  const std::filesystem::path path_;
  /// A failed write is retried no sooner than this.
  static constexpr std::chrono::milliseconds kMinRetryDelay{100};
  const std::chrono::milliseconds interval_;
  Log& log_;

  // Owned by the game thread (besides the values and their dirty flag, in StoreValues).
  std::chrono::steady_clock::time_point lastHandOff_{};
  std::uint64_t handedGeneration_ = 0;
  const bool memoryOnly_;
  // Set when a damaged file could not be moved aside or the file is read-only:
  // the store then keeps its values in memory only rather than replace it.
  bool writesDisabled_ = false;
  // Without a writer thread, a failed write waits until then for its retry.
  std::chrono::steady_clock::time_point inlineRetryAt_{};
  const std::function<void()> afterWrite_;

  // Shared with the writer thread, guarded by mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;      // writer waits for a snapshot or stop
  std::condition_variable attempted_;  // flush() waits for its write
  Snapshot pending_;
  bool hasPending_ = false;
  bool stop_ = false;
  std::uint64_t attemptedGeneration_ = 0;
  std::uint64_t writtenGeneration_ = 0;

  // Loaded by the constructor, then owned by the writer thread.
  SettingsFiles files_;

  // Owned by the writer thread.
  std::string lastWriteError_;
  std::uint64_t failedAttempts_ = 0;

  std::atomic<std::uint64_t> diskWrites_{0};
  std::thread writer_;
};

}  // namespace ashblade
