/*
 * Keeps recent log lines in memory and can echo them to stderr, with one mutex guarding the lines,
 * the echo settings and the observer. A written line is stored first, then echoed if its level
 * qualifies, then handed to the observer, all under one lock. Readers get copies or counts.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace ashblade {

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  // At 4096 lines the oldest 1024 go in one batch, so the remaining lines are not shifted on every
  // write.
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 4);
  lines_.push_back({level, std::string(text)});
  if (echo_ && level >= echoLevel_) {
    std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
  }
  // The mutex is not recursive: an observer must not call even lines() or count() on this log.
  if (observer_) observer_(lines_.back());
}

void Log::setObserver(Observer observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void Log::setEchoLevel(LogLevel level) {
  std::lock_guard lock(mutex_);
  echoLevel_ = level;
}

void Log::setEcho(bool on) {
  std::lock_guard lock(mutex_);
  echo_ = on;
}

std::vector<LogLine> Log::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::size_t Log::count(LogLevel level, std::string_view needle) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (line.level == level && (needle.empty() || line.text.find(needle) != std::string::npos)) ++n;
  }
  return n;
}

void Log::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace ashblade
