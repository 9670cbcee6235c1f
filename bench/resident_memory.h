#pragma once
// The process's peak resident memory (VmHWM in /proc/self/status), in MiB; 0 where it cannot be read.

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

}  // namespace ashblade::bench
