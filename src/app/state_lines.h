#pragma once
// Writes the state records over time of a run (--dump-every, --dump-at) as JSON Lines, one
// record per chosen frame, written after the frame and before the quit step a quit requested in
// it runs (so a value during play is told apart from one written at quit).

#include <memory>
#include <ostream>
#include <string>

#include "platform/debug/dump_schedule.h"
#include "platform/debug/state_record.h"

namespace ashblade {

class Runtime;

class StateLines {
 public:
  /// Writes to `file`, or to standard output when `file` is empty; nullptr with `error` set when
  /// the file cannot be created.
  static std::shared_ptr<StateLines> open(const std::string& file, DumpSchedule schedule, DumpFilter filter,
                                          std::string& error);

  /// Writes this frame's record when it is due.
  void frameEnded(Runtime& runtime);
  /// Whether every record so far was written.
  bool good() const { return out_->good(); }
  /// Records written so far.
  long long written() const { return written_; }

 private:
  StateLines(std::unique_ptr<std::ostream> owned, std::ostream& out, DumpSchedule schedule, DumpFilter filter);

  std::unique_ptr<std::ostream> owned_;
  std::ostream* out_;
  DumpSchedule schedule_;
  DumpFilter filter_;
  long long written_ = 0;
};

}  // namespace ashblade
