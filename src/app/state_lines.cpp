/*
 * Appends one JSON line to a file or to standard output for each frame the schedule picks. Objects
 * come from open, as the constructor is private, and frameEnded then decides frame by frame.
 */
#include "app/state_lines.h"

#include <fstream>
#include <iostream>

#include "platform/runtime/runtime.h"

namespace ashblade {

std::shared_ptr<StateLines> StateLines::open(const std::string& file, DumpSchedule schedule, DumpFilter filter,
                                             std::string& error) {
  if (file.empty())
    return std::shared_ptr<StateLines>(new StateLines(nullptr, std::cout, std::move(schedule), std::move(filter)));
  auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*out) {
    error = "--dump-lines: cannot create '" + file + "'";
    return nullptr;
  }
  // Bound before the move: arguments are evaluated in no fixed order, so out could already be null
  // when dereferenced in the call.
  std::ostream& ref = *out;
  return std::shared_ptr<StateLines>(new StateLines(std::move(out), ref, std::move(schedule), std::move(filter)));
}

StateLines::StateLines(std::unique_ptr<std::ostream> owned, std::ostream& out, DumpSchedule schedule, DumpFilter filter)
    : owned_(std::move(owned)), out_(&out), schedule_(std::move(schedule)), filter_(std::move(filter)) {}

void StateLines::frameEnded(Runtime& runtime) {
  if (!schedule_.due(runtime.time().frameCount())) return;
  *out_ << stateRecord(runtime, filter_).dump() << '\n';
  // Flushing per record lets a reader follow the run and lets good() show a failed write early.
  out_->flush();
  ++written_;
}

}  // namespace ashblade
