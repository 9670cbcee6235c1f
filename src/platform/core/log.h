#pragma once
// The runtime's log: levelled lines, echoed to stderr and kept for inspection.
// Safe to write from any thread (the settings store writes from its own).

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ashblade {

enum class LogLevel { Debug, Info, Warning, Error };

const char* toString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  /// Lines kept in memory; older lines are dropped first.
  static constexpr std::size_t kKeptLines = 4096;

  void write(LogLevel level, std::string_view text);
  void debug(std::string_view text) { write(LogLevel::Debug, text); }
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }

  /// Echo lines at or above this level to stderr (default: Warning).
  void setEchoLevel(LogLevel level);
  /// Disable echoing entirely (tests that provoke errors on purpose).
  void setEcho(bool on);

  /// Called with every line as it is written, on the writing thread and under the log's lock:
  /// it may not write to this log. Empty: none (the default).
  using Observer = std::function<void(const LogLine&)>;
  void setObserver(Observer observer);

  /// A copy of the kept lines.
  std::vector<LogLine> lines() const;
  /// Number of kept lines at `level` whose text contains `needle`.
  std::size_t count(LogLevel level, std::string_view needle = {}) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  LogLevel echoLevel_ = LogLevel::Warning;
  bool echo_ = true;
  Observer observer_;
};

}  // namespace ashblade
