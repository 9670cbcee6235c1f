#pragma once
// Peak resident memory of a run made in a process of its own (Linux): the bench starts itself
// again (/proc/self/exe) with a private flag that makes the new process play one run and exit, and
// reads that process's peak resident set (wait4's ru_maxrss). What the bench's own benchmarks left
// resident (the thousand enemies' heap, other levels' images) does not count, and the whole life
// of the run does: its start-up, its loading and every frame played.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace ashblade::bench {

/// The private flag that makes the bench play a run of the busiest level with drawing alone in
/// its process instead of running the benchmarks (see busiest_level.h).
inline constexpr const char* kResidentRunFlag = "--ashblade-resident-run-of-busiest-level";

/// The peak resident memory, in MiB, of this executable run again with `flag` alone; 0 when it
/// cannot be started or does not end with status 0.
inline double peakResidentMiBOfRunAlone(const char* flag) {
  std::string self = "/proc/self/exe";
  std::vector<char*> args{self.data(), const_cast<char*>(flag), nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, args.data(), environ) != 0) return 0;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace ashblade::bench
