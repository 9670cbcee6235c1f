// Runs the benchmarks, then prints one "ratio <name> <value>" line per comparison so that scripts
// can read the figures. Each ratio compares two benchmarks measured in this same run, or two sides
// timed in turn inside one benchmark (its counters). With --benchmark_repetitions=N (make bench
// uses 5, interleaved at random), each benchmark's figure is the median of its repetitions (for
// two sides of one benchmark, the median of their quotients), so that one disturbed repetition on
// a busy machine moves no ratio.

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
      for (const auto& [counter, value] : r.counters) counters[r.benchmark_name()][counter].push_back(value.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// The median of the benchmark's repetitions (the only run without repetitions), or 0 when it
  /// did not run.
  double median(const std::string& name) const {
    auto it = timesNs.find(name);
    return it == timesNs.end() ? 0 : medianOf(it->second);
  }
  /// The median, over the benchmark's repetitions, of each one's counter `a` over its counter
  /// `b`, or 0 when it did not run.
  double medianQuotient(const std::string& name, const std::string& a, const std::string& b) const {
    auto it = counters.find(name);
    if (it == counters.end() || !it->second.count(a) || !it->second.count(b)) return 0;
    const std::vector<double>& as = it->second.at(a);
    const std::vector<double>& bs = it->second.at(b);
    std::vector<double> quotients;
    for (size_t i = 0; i < as.size() && i < bs.size(); ++i)
      if (bs[i] > 0) quotients.push_back(as[i] / bs[i]);
    return medianOf(quotients);
  }
  std::map<std::string, std::vector<double>> timesNs;
  std::map<std::string, std::map<std::string, std::vector<double>>> counters;  // by benchmark, by counter

 private:
  static double medianOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }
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
  for (const auto& ratio : ashblade::bench::pairedRatios()) {
    const double q = reporter.medianQuotient(ratio.benchmark, ratio.numeratorCounter, ratio.denominatorCounter);
    if (q > 0) std::printf("ratio %s %.3f\n", ratio.name, q);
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
