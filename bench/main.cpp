// Runs the benchmarks, then prints one "ratio <name> <value>" line per comparison so that scripts
// can read the figures. Each ratio compares two benchmarks measured in this same run.

#include <benchmark/benchmark.h>
#include <unistd.h>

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
      timesNs[r.benchmark_name()] = r.GetAdjustedRealTime();  // per iteration, in the run's unit
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> timesNs;
};

}  // namespace

int main(int argc, char** argv) {
  // The bench started again to play one run alone, for its peak resident memory (resident_memory.h).
  if (argc == 2 && std::string(argv[1]) == ashblade::bench::kResidentRunFlag) return ashblade::bench::playBusiestLevelDrawnAlone();
  benchmark::Initialize(&argc, argv);
  // Colour codes only on a terminal (and not under NO_COLOR), so that logs and pipes get plain text.
  const bool colour = ::isatty(::fileno(stdout)) == 1 && std::getenv("NO_COLOR") == nullptr;
  CollectingReporter reporter(colour ? benchmark::ConsoleReporter::OO_ColorTabular
                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& ratio : ashblade::bench::ratios()) {
    auto a = reporter.timesNs.find(ratio.numerator);
    auto b = reporter.timesNs.find(ratio.denominator);
    if (a == reporter.timesNs.end() || b == reporter.timesNs.end() || b->second <= 0) continue;
    std::printf("ratio %s %.3f\n", ratio.name, a->second / b->second * ratio.scale);
  }
  for (const auto& fraction : ashblade::bench::fractions()) {
    auto a = reporter.timesNs.find(fraction.benchmark);
    if (a == reporter.timesNs.end()) continue;
    std::printf("fraction %s %.4f\n", fraction.name, a->second / fraction.budgetInRunUnits);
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
