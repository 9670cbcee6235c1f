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

#include "platform/settings/atomic_file.h"
#include "platform/settings/move_aside.h"

namespace ashblade {
namespace {

// Settings files are a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = 4u << 20;
// A failed write is retried this often at the least, so a full disk is not
// hammered when the flush interval is very short.
constexpr std::chrono::milliseconds kMinRetryDelay{100};

// Appended piece by piece: GCC 12 at -O3 mistakes `"'" + std::string` for an overlapping copy
// (a false -Wrestrict warning).
std::string quoted(const std::filesystem::path& path) { return std::string("'").append(path.string()).append("'"); }

// Reads the whole file. Returns 0, or the errno that stopped it (ENOENT when
// there is no file, EFBIG when it exceeds kMaxFileBytes).
int readFile(const std::filesystem::path& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  out.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return err;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > kMaxFileBytes) {
      ::close(fd);
      return EFBIG;
    }
  }
  ::close(fd);
  return 0;
}

}  // namespace

SettingsStore::SettingsStore(SettingsStoreDef def, Log& log)
    : path_(std::move(def.file)), interval_(def.flushIntervalMs), log_(log), memoryOnly_(path_.empty()) {
  if (memoryOnly_) return;
  load();
  writer_ = std::thread(&SettingsStore::writerLoop, this);
}

SettingsStore::~SettingsStore() {
  if (memoryOnly_) return;
  flush();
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
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
      *found->pw_dir != '\0') {
    return std::filesystem::path(found->pw_dir) / ".local" / "share" / "ashblade";
  }
  return std::filesystem::path(".local") / "share" / "ashblade";
}

void SettingsStore::load() {
  std::error_code ec;
  const std::filesystem::path folder = path_.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) log_.error("settings: cannot create folder " + quoted(folder) + ": " + ec.message());
  }

  // A temporary file means a write was killed before its rename: the real
  // file still holds the previous complete state, so the leftover is dropped.
  const std::filesystem::path temp = atomicWriteTempPath(path_);
  if (std::filesystem::exists(std::filesystem::symlink_status(temp, ec))) {
    std::filesystem::remove(temp, ec);
    log_.warning("settings: removed " + quoted(temp) + " left by an unfinished write");
  }

  std::string text;
  const int readError = readFile(path_, text);
  // ENOTDIR: the folder itself is missing (already reported), so there is no
  // file to protect either; writes are retried until the folder can be made.
  if (readError == ENOENT || readError == ENOTDIR) {
    log_.info("settings: no file at " + quoted(path_) + " yet, starting empty");
    return;
  }

  std::string problem;
  SettingsEntries entries;
  if (readError == EFBIG) {
    problem = "file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else if (readError != 0) {
    problem = std::string("cannot read it: ") + std::strerror(readError);
  } else if (decodeSettings(text, entries, problem)) {
    values_.reserve(entries.size());
    for (auto& [key, value] : entries) values_.emplace(std::move(key), value);
    log_.info("settings: loaded " + std::to_string(values_.size()) + " values from " + quoted(path_));
    return;
  }

  // Damaged: keep the bytes for inspection and start empty. If the file cannot
  // be moved, it must not be overwritten either, so nothing is saved.
  std::string moveError;
  const std::filesystem::path aside = moveFileAside(path_, std::time(nullptr), moveError);
  if (aside.empty()) {
    writesDisabled_ = true;
    log_.error("settings: cannot load " + quoted(path_) + ": " + problem + "; " + moveError +
               "; starting with empty settings that will not be saved this session");
  } else {
    log_.error("settings: cannot load " + quoted(path_) + ": " + problem + "; moved it aside to " + quoted(aside) +
               " and starting with empty settings");
  }
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::insert(std::string_view key, int value) {
  values_.emplace(std::string(key), value);
  dirty_ = true;
}

void SettingsStore::tick() {
  if (!dirty_ || writesDisabled_ || memoryOnly_) return;
  const auto now = std::chrono::steady_clock::now();
  if (handedGeneration_ != 0 && now - lastHandOff_ < interval_) return;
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
    const std::uint64_t generation = handedGeneration_;
    std::unique_lock lock(mutex_);
    attempted_.wait(lock, [&] { return attemptedGeneration_ >= generation; });
    return writtenGeneration_ >= generation;
  };
  if (waitForAttempt()) return true;
  // The last write failed and waits for its retry: try again right now.
  handOff();
  return waitForAttempt();
}

SettingsEntries SettingsStore::entries() const {
  SettingsEntries sorted(values_.begin(), values_.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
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
  try {
    std::sort(snapshot.entries.begin(), snapshot.entries.end());
    const std::string text = encodeSettings(snapshot.entries);
    // The folder may have been removed while the game ran; put it back.
    std::error_code ec;
    if (const auto folder = path_.parent_path(); !folder.empty()) std::filesystem::create_directories(folder, ec);
    ok = writeFileAtomically(path_, text, error);
  } catch (const std::exception& e) {
    error = std::string("cannot encode settings for ") + quoted(path_) + ": " + e.what();
  }

  if (ok) {
    if (failedAttempts_ > 0) {
      log_.info("settings: saved " + quoted(path_) + " after " + std::to_string(failedAttempts_) + " failed attempts");
    }
    failedAttempts_ = 0;
    lastWriteError_.clear();
    return true;
  }
  ++failedAttempts_;
  // One line per distinct failure: a full disk retried every interval would
  // otherwise flood the log.
  if (error != lastWriteError_) {
    log_.error("settings: cannot save " + quoted(path_) + ": " + error + "; will retry");
    lastWriteError_ = error;
  }
  return false;
}

}  // namespace ashblade
