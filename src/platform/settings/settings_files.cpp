#include "platform/settings/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>
#include <vector>

#include "platform/settings/atomic_file.h"
#include "platform/settings/move_aside.h"
#include "platform/settings/quoted_path.h"

namespace ashblade {
namespace {

std::string values(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// Reads the whole file. Returns 0, or the errno that stopped it (ENOENT when there is no file,
// EFBIG when it exceeds the size limit).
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
    if (out.size() > SettingsFiles::kMaxFileBytes) {
      ::close(fd);
      return EFBIG;
    }
  }
  ::close(fd);
  return 0;
}

// A regular file nobody may write: the player (or an administrator) wants it kept as it is.
// Judged by the permission bits, so that it holds for a superuser too.
bool isReadOnly(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// One settings file as found at start-up.
struct Inspected {
  bool missing = false;
  std::string text;
  SettingsReading reading;  // reading.problem also holds read errors
  bool intact() const { return !missing && reading.intact(); }
};

Inspected inspect(const std::filesystem::path& path) {
  Inspected file;
  const int error = readFile(path, file.text);
  // ENOTDIR: the folder itself is missing, so there is no file either.
  if (error == ENOENT || error == ENOTDIR) {
    file.missing = true;
  } else if (error == EFBIG) {
    file.reading.problem = "file is larger than " + std::to_string(SettingsFiles::kMaxFileBytes) + " bytes";
  } else if (error != 0) {
    file.reading.problem = std::string("cannot read it: ") + std::strerror(error);
  } else {
    file.reading = readSettingsText(file.text);
  }
  return file;
}

// What is wrong with a file, in a few words: its problem and the first few repairs.
std::string describeDamage(const SettingsReading& reading) {
  std::string text = reading.problem;
  const std::size_t shown = std::min<std::size_t>(reading.repairs.size(), 5);
  for (std::size_t i = 0; i < shown; ++i) text += (text.empty() ? "" : "; ") + reading.repairs[i];
  if (reading.repairs.size() > shown) text += "; and " + std::to_string(reading.repairs.size() - shown) + " more bad values";
  return text;
}

// Moves a damaged file aside and trims older copies. Returns a phrase for the log line, or
// nullopt when the file could not be moved (then it must not be written over).
std::optional<std::string> keepAside(const std::filesystem::path& file, std::time_t now) {
  std::string error;
  const std::filesystem::path aside = moveFileAside(file, now, error);
  if (aside.empty()) return std::nullopt;
  pruneMovedAside(file, SettingsFiles::kKeptDamagedCopies);
  return "moved it aside to " + quotedPath(aside);
}

}  // namespace

SettingsFiles::SettingsFiles(std::filesystem::path current)
    : current_(std::move(current)), previous_(previousPathFor(current_)) {}

std::filesystem::path SettingsFiles::previousPathFor(const std::filesystem::path& current) {
  std::filesystem::path previous = current;
  previous.replace_filename(current.stem().string() + ".previous" + current.extension().string());
  return previous;
}

SettingsLoad SettingsFiles::load(Log& log, std::time_t now) {
  std::error_code ec;
  if (const std::filesystem::path folder = current_.parent_path(); !folder.empty()) {
    std::filesystem::create_directories(folder, ec);
    if (ec) log.error("settings: cannot create folder " + quotedPath(folder) + ": " + ec.message());
  }

  // A temporary file means a save was killed before its rename: the real files still hold
  // complete states, so the leftover is dropped.
  for (const std::filesystem::path& file : {current_, previous_}) {
    const std::filesystem::path temp = atomicWriteTempPath(file);
    if (std::filesystem::exists(std::filesystem::symlink_status(temp, ec))) {
      std::filesystem::remove(temp, ec);
      log.warning("settings: removed " + quotedPath(temp) + " left by an unfinished write");
    }
  }

  SettingsLoad result;
  const bool currentReadOnly = isReadOnly(current_);
  Inspected current = inspect(current_);
  if (current.intact()) {
    result.entries = std::move(current.reading.entries);
    lastGood_ = std::move(current.text);
    log.info("settings: loaded " + values(result.entries.size()) + " from " + quotedPath(current_));
    if (currentReadOnly) {
      result.writable = false;
      log.error("settings: " + quotedPath(current_) + " is read-only, so it is left as it is: changes made in this session "
                "will not be saved");
    }
    return result;
  }

  Inspected previous = inspect(previous_);
  if (current.missing && previous.missing) {
    log.info("settings: no file at " + quotedPath(current_) + " yet, starting empty");
    return result;
  }
  if (current.missing && previous.intact()) {
    result.entries = std::move(previous.reading.entries);
    lastGood_ = previous.text;
    previousHolds_ = std::move(previous.text);
    log.warning("settings: no file at " + quotedPath(current_) + "; continuing from the previous good copy " +
                quotedPath(previous_) + " (" + values(result.entries.size()) + ")");
    return result;
  }

  // Something is damaged. Keep every value that can be read: the current file's first, the
  // previous copy's for the keys the current file lost.
  std::map<std::string, int> merged;
  std::size_t fromPrevious = 0, fromCurrent = 0;
  if (!previous.missing && previous.reading.salvageable)
    for (const auto& [key, value] : previous.reading.entries) merged[key] = value;
  if (!current.missing && current.reading.salvageable) {
    for (const auto& [key, value] : current.reading.entries) merged[key] = value;
    fromCurrent = current.reading.entries.size();
  }
  fromPrevious = merged.size() - fromCurrent;

  std::string line;
  if (current.missing) {
    line = "settings: no file at " + quotedPath(current_);
  } else {
    line = "settings: cannot read " + quotedPath(current_) + " whole (" + describeDamage(current.reading) + "); ";
    if (currentReadOnly) {
      result.writable = false;
      line += "it is read-only, so it is left as it is and nothing will be saved this session";
    } else if (auto aside = keepAside(current_, now)) {
      line += *aside;
    } else {
      result.writable = false;
      line += "it cannot be moved aside, so nothing will be saved this session";
    }
    line += "; kept " + values(fromCurrent) + " from it";
  }
  if (previous.missing) {
    line += "; no previous good copy at " + quotedPath(previous_);
  } else if (previous.intact()) {
    line += "; took " + values(fromPrevious) + " from the previous good copy " + quotedPath(previous_);
    previousHolds_ = std::move(previous.text);
  } else {
    line += "; the previous copy " + quotedPath(previous_) + " is damaged too (" + describeDamage(previous.reading) +
            "), took " + values(fromPrevious) + " from it; ";
    if (auto aside = keepAside(previous_, now)) {
      line += *aside;
    } else {
      result.writable = false;
      line += "it cannot be moved aside, so nothing will be saved this session";
    }
  }
  if (merged.empty()) line += "; starting with empty settings";
  log.error(line);

  result.entries.assign(merged.begin(), merged.end());
  // The first save keeps this state as the previous good copy.
  if (!result.entries.empty()) lastGood_ = encodeSettings(result.entries);
  return result;
}

bool SettingsFiles::write(std::string_view text, std::string& error) {
  // Checked at every save: the player may make the file read-only while the game runs.
  if (isReadOnly(current_)) {
    error = quotedPath(current_) + " is read-only; it is left as it is";
    return false;
  }
  // The folder may have been removed while the game ran; put it back.
  std::error_code ec;
  if (const auto folder = current_.parent_path(); !folder.empty()) std::filesystem::create_directories(folder, ec);
  if (lastGood_ && lastGood_ != previousHolds_) {
    if (!writeFileAtomically(previous_, *lastGood_, error)) return false;
    previousHolds_ = lastGood_;
  }
  if (!writeFileAtomically(current_, text, error)) return false;
  lastGood_ = std::string(text);
  return true;
}

}  // namespace ashblade
