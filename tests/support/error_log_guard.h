#pragma once
// Error lines on a test runtime's log fail the test, unless the test declared it expects them:
//
//   ExpectErrorLog expected("no scene named");   // while it lives, such error lines are fine,
//   loadScene("Nowhere");                         // and at least one must be logged
//
// makeRuntime() watches every runtime it makes; a test that provokes errors on purpose declares
// each kind it provokes, so that any other error still shows.

#include <string>

#include "platform/core/log.h"

namespace ashblade::testing {

class ExpectErrorLog {
 public:
  enum class Count { AtLeastOnce, AnyNumber };
  /// Allows error lines containing `substring` while this object lives; with AtLeastOnce (the
  /// default) the test fails when none was logged by the time it goes.
  explicit ExpectErrorLog(std::string substring, Count count = Count::AtLeastOnce);
  ~ExpectErrorLog();
  ExpectErrorLog(const ExpectErrorLog&) = delete;
  ExpectErrorLog& operator=(const ExpectErrorLog&) = delete;

 private:
  std::string substring_;
  Count count_;
};

/// Fails the running test on an error line that no live ExpectErrorLog allows (makeRuntime()
/// installs this on each runtime's log, and passes the lines already written through it).
void guardErrorLine(const LogLine& line);
void guardLog(Log& log);

}  // namespace ashblade::testing
