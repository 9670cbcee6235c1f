// Runs the benchmarks, then prints one "ratio <name> <value>" line per comparison so that scripts
// can read the figures. Each ratio compares two benchmarks measured in this same run. With
// --benchmark_repetitions=N (make bench uses 5, interleaved at random), each benchmark's figure is
// the median of its repetitions, so that one disturbed repetition on a busy machine moves no ratio.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "busiest_level.h"
#include "ratios.h"
#include "resident_memory.h"

namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CollectingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      timesNs[r.benchmark_name()].push_back(r.GetAdjustedRealTime());  // per iteration, in the run's unit
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// The median of the benchmark's repetitions (the only run without repetitions), or 0 when it
  /// did not run.
  double median(const std::string& name) const {
    auto it = timesNs.find(name);
    if (it == timesNs.end() || it->second.empty()) return 0;
    std::vector<double> times = it->second;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  }
  std::map<std::string, std::vector<double>> timesNs;
};

}  // namespace

int main(int argc, char** argv) {
  // The bench started again to play one run alone, for its peak resident memory (resident_memory.h).
  if (argc == 2 && std::string(argv[1]) == ashblade::bench::kResidentRunFlag)
    return ashblade::bench::reportPeakResident(ashblade::bench::playBusiestLevelDrawnAlone());
  benchmark::Initialize(&argc, argv);
  // Colour codes only on a terminal (and not under NO_COLOR), so that logs and pipes get plain text.
  const bool colour = ::isatty(::fileno(stdout)) == 1 && std::getenv("NO_COLOR") == nullptr;
  CollectingReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& ratio : ashblade::bench::ratios()) {
    const double a = reporter.median(ratio.numerator), b = reporter.median(ratio.denominator);
    if (a <= 0 || b <= 0) continue;
    std::printf("ratio %s %.3f\n", ratio.name, a / b * ratio.scale);
  }
  for (const auto& fraction : ashblade::bench::fractions()) {
    const double a = reporter.median(fraction.benchmark);
    if (a <= 0) continue;
    std::printf("fraction %s %.4f\n", fraction.name, a / fraction.budgetInRunUnits);
  }
  // Peak resident memory of a run of the busiest level with drawing, made in a process of its own,
  // against 64 MiB (see level_frame_bench.cpp), when the busiest level's frame benchmark ran.
  if (reporter.timesNs.count("BM_BusiestLevelFrame/iterations:600") != 0) {
    const double mib = ashblade::bench::peakResidentMiBOfRunAlone(ashblade::bench::kResidentRunFlag);
    if (mib > 0) std::printf("ratio resident_mib_vs_64 %.3f\n", mib / 64.0);
    else std::printf("the run of the busiest level for its resident memory failed\n");
  }
  benchmark::Shutdown();
  return 0;
}
