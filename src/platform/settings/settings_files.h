#pragma once
// The files one settings store keeps in its folder, how they are read when the game starts and
// how each save replaces them:
//
//   settings.json                    the current values
//   settings.previous.json           what settings.json held before the latest save: the
//                                    fallback when settings.json is damaged or missing
//   <either>.tmp                     a replacement being written; left behind only by a kill
//   <either>.corrupt-YYYYMMDD-HHMMSS a damaged file kept for inspection (the newest few only)
//
// A save writes the previous copy first, then the current file, each by an atomic replacement:
// at every instant both files are complete, and at least one holds the last good state.
// A damaged file is never written over: it is moved aside first, or, when it cannot be, nothing
// is saved this session. A read-only current file is left as it is.
//
// No locking: the store loads in its constructor and only its writer uses the object afterwards.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/settings/settings_file_format.h"

namespace ashblade {

struct SettingsLoad {
  /// The values to start with: the current file's, salvaged ones, or the previous copy's.
  SettingsEntries entries;
  /// False when the files must not be replaced this session: a damaged file could not be
  /// moved aside, or the current file is read-only.
  bool writable = true;
};

class SettingsFiles {
 public:
  /// Settings files are a few kilobytes; anything far larger is not ours and is not read.
  static constexpr std::size_t kMaxFileBytes = 4u << 20;
  /// Moved-aside copies kept per file; older ones are deleted.
  static constexpr std::size_t kKeptDamagedCopies = 3;

  explicit SettingsFiles(std::filesystem::path current);

  /// "settings.json" -> "settings.previous.json", in the same folder.
  static std::filesystem::path previousPathFor(const std::filesystem::path& current);

  const std::filesystem::path& current() const { return current_; }
  const std::filesystem::path& previous() const { return previous_; }

  /// Reads the store's files once, at start-up. Creates the folder when missing and removes
  /// temporary files left by a killed save. An intact current file is used as it is. Otherwise
  /// every readable value of the current file is kept (a bad value loses only its key, a
  /// number outside 32 bits is clamped), the keys it lacks come from the previous copy, the
  /// damaged files are moved aside, and one error line names both files and what was lost.
  /// `now` stamps the names of moved-aside copies.
  SettingsLoad load(Log& log, std::time_t now);

  /// Saves `text` as the current file, keeping the state it replaces as the previous copy.
  /// Returns false with `error` naming the file and the reason; nothing is then half-written.
  bool write(std::string_view text, std::string& error);

 private:
  std::filesystem::path current_;
  std::filesystem::path previous_;
  // What the current file holds as far as this object knows (as loaded or last written);
  // empty before any state exists on disk.
  std::optional<std::string> lastGood_;
  // What the previous copy holds, when known; it is rewritten only when it differs.
  std::optional<std::string> previousHolds_;
};

}  // namespace ashblade
