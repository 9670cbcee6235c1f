/*
 * Keeps one mutex-guarded list of the expectations now alive, shared by the tests that declare
 * them and the log observer. An error line that matches an entry is counted there; one that
 * matches none fails the test at once. The count is judged when the expectation is destroyed.
 */
#include "support/error_log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace ashblade::testing {

namespace {
struct Expectation {
  const ExpectErrorLog* owner;
  std::string substring;
  int seen = 0;
};

// Lines come from the game thread and from the settings store's writer thread.
std::mutex gMutex;
std::vector<Expectation> gExpected;
}  // namespace

ExpectErrorLog::ExpectErrorLog(std::string substring, Count count) : substring_(std::move(substring)), count_(count) {
  std::lock_guard lock(gMutex);
  gExpected.push_back({this, substring_});
}

ExpectErrorLog::~ExpectErrorLog() {
  int seen = 0;
  {
    std::lock_guard lock(gMutex);
    // Entries are found by their owner's address, which is unique because ExpectErrorLog can't be
    // copied; an index would shift when another entry is erased.
    auto it = std::find_if(gExpected.begin(), gExpected.end(), [this](const Expectation& e) { return e.owner == this; });
    if (it != gExpected.end()) {
      seen = it->seen;
      gExpected.erase(it);
    }
  }
  if (count_ == Count::AtLeastOnce) {
    EXPECT_GT(seen, 0) << "the test expected an error line containing \"" << substring_ << "\", and none was logged";
  }
}

void guardErrorLine(const LogLine& line) {
  if (line.level != LogLevel::Error) return;
  {
    std::lock_guard lock(gMutex);
    bool allowed = false;
    for (auto& e : gExpected) {
      // The loop doesn't stop at a match, so a line that fits two live expectations counts for
      // both.
      if (line.text.find(e.substring) != std::string::npos) {
        ++e.seen;
        allowed = true;
      }
    }
    if (allowed) return;
  }
  ADD_FAILURE() << "unexpected error on the log: " << line.text
                << "\n(a test that provokes it on purpose declares it with ExpectErrorLog)";
}

void guardLog(Log& log) {
  for (const LogLine& line : log.lines()) guardErrorLine(line);
  log.setObserver(guardErrorLine);
}

}  // namespace ashblade::testing
