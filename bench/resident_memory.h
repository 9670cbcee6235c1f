#pragma once
// Peak resident memory of a run made in a process of its own (Linux): the bench starts itself
// again (/proc/self/exe) with a private flag that makes the new process play one run, report the
// peak resident set of its own memory (VmHWM in /proc/self/status) on its standard output, and
// exit. What the bench's own benchmarks left resident (the thousand enemies' heap, other levels'
// images) does not count, and the whole life of the run does: its start-up, its loading and every
// frame played.
//
// Not the child's ru_maxrss: a process started by posix_spawn shares its parent's memory until it
// execs, and Linux carries the peak of that memory (the whole bench's) into the child's ru_maxrss.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace ashblade::bench {

/// The private flag that makes the bench play a run of the busiest level with drawing alone in
/// its process instead of running the benchmarks (see busiest_level.h).
inline constexpr const char* kResidentRunFlag = "--ashblade-resident-run-of-busiest-level";

inline constexpr const char* kPeakResidentLabel = "peak-resident-kib ";

/// This process's peak resident set since it last exec'd, in KiB; 0 when unknown.
inline long peakResidentKiBOfThisProcess() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));  // "VmHWM:   58236 kB"
  return 0;
}

/// Ends the run made with the private flag: reports its peak on standard output for the bench
/// that started it, and returns the run's exit status.
inline int reportPeakResident(int status) {
  std::printf("%s%ld\n", kPeakResidentLabel, peakResidentKiBOfThisProcess());
  std::fflush(stdout);
  return status;
}

/// The peak resident memory, in MiB, of this executable run again with `flag` alone; 0 when it
/// cannot be started, does not end with status 0 or reports no peak.
inline double peakResidentMiBOfRunAlone(const char* flag) {
  std::string self = "/proc/self/exe";
  std::vector<char*> args{self.data(), const_cast<char*>(flag), nullptr};
  int out[2];
  if (::pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = 0;
  const bool started = ::posix_spawn(&child, self.c_str(), &actions, nullptr, args.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; started && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  if (!started) return 0;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
  // The report is the run's last line; the game may have written others before it.
  const std::size_t at = text.rfind(kPeakResidentLabel);
  if (at == std::string::npos) return 0;
  const long kib = std::atol(text.c_str() + at + std::string(kPeakResidentLabel).size());
  return static_cast<double>(kib) / 1024.0;
}

}  // namespace ashblade::bench
