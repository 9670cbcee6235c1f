#pragma once
// The comparisons printed after the benchmark table. Add a line when adding a baseline pair.
// Both benchmarks of a ratio must use the same time unit.

#include <vector>

namespace ashblade::bench {

struct Ratio {
  const char* name;
  const char* numerator;    // benchmark name
  const char* denominator;  // its baseline, measured in the same run
  double scale = 1.0;       // multiplies the quotient (per-item ratios of runs of different sizes)
};

/// Two sides timed inside one benchmark, each run's figure for each side a counter of it: the
/// ratio is the median, over the repetitions, of each run's numerator over its denominator.
struct PairedRatio {
  const char* name;
  const char* benchmark;
  const char* numeratorCounter;
  const char* denominatorCounter;
};

struct Fraction {
  const char* name;
  const char* benchmark;
  double budgetInRunUnits;  // e.g. the 1/61 s frame budget in the benchmark's time unit
};

inline std::vector<Ratio> ratios() {
  return {
      {"store_writes_vs_map", "BM_StoreWrites47", "BM_MapWrites47"},
      {"physics_contacts_vs_box2d", "BM_PhysicsContactsOurs", "BM_PhysicsContactsRawBox2D"},
      {"animator_events_vs_none", "BM_Animators500", "BM_Animators500_NoEvents"},
      // Per enemy: a thousand enemies' frame over 1000 against ten enemies' frame over 10.
      {"enemy_cost_1000_vs_10", "BM_EnemiesOnFloors/1000/iterations:600", "BM_EnemiesOnFloors/10/iterations:600", 10.0 / 1000.0},
  };
}

inline std::vector<PairedRatio> pairedRatios() {
  return {
      // Our physics step against bare Box2D's, stepped in alternating blocks (physics_bench.cpp).
      {"physics_step_vs_box2d", "BM_PhysicsStepPaired", "ours_us", "raw_us"},
      {"physics_step_awake_vs_box2d", "BM_PhysicsStepPairedAwake", "ours_us", "raw_us"},
  };
}

inline std::vector<Fraction> fractions() {
  return {
      // The busiest level's whole frame against the 1/61 s budget, in microseconds.
      {"busiest_level_frame_of_budget", "BM_BusiestLevelFrame/iterations:600", 1e6 / 61.0},
      // The same frames without drawing.
      {"busiest_level_logic_of_budget", "BM_BusiestLevelLogic/iterations:600", 1e6 / 61.0},
      // Loading the busiest level and its first frame, drawn.
      {"level_activation_of_budget", "BM_BusiestLevelActivation/iterations:20", 1e6 / 61.0},
  };
}

}  // namespace ashblade::bench
