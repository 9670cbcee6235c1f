#pragma once
// Resident memory of the bench process, from /proc/self (Linux). peakResidentMiB is the peak since
// the process started or since the last resetPeakResident, in MiB; 0 where it cannot be read.

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace ashblade::bench {

inline double peakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    double kib = 0;
    fields >> kib;
    return kib / 1024.0;
  }
  return 0;
}

/// Gives the heap's free memory back to the system, then starts the peak again from the memory
/// resident now, so that a peak read later belongs to what ran in between. False where the peak
/// cannot be reset (then peakResidentMiB stays the peak of the whole process).
inline bool resetPeakResident() {
  ::malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

/// The peak resident memory of the last run of the busiest level with drawing (level_frame_bench),
/// from before its runtime was made to the end of its timed frames; 0 until it has run.
inline double busiestLevelPeakMiB = 0;

}  // namespace ashblade::bench
