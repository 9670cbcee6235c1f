// Benchmarks: BM_EnemiesOnFloors/10 and BM_EnemiesOnFloors/1000.
// ratio enemy_cost_1000_vs_10 = (time(BM_EnemiesOnFloors/1000) / 1000) / (time(BM_EnemiesOnFloors/10) / 10):
// the cost of one enemy for one whole frame (logic, physics, animation, sprite placement; nothing
// drawn) with a thousand enemies against the same with ten. Each enemy is the game's own enemy
// template on a long floor of its own, far enough from the others that none sees another, so that
// each does the same work (idling and patrolling between its edges) whatever their number; 1.0
// means the cost grows exactly linearly. The level's standing objects (the hero, far from every
// enemy, its respawn point and fall zone, the key counter) are there as in every level. Frames are the game's 1/61 s. No main() here.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_runtime.h"

namespace ashblade {
namespace enemy_bench {

constexpr float kFloorLength = 24;
constexpr float kFloorSpacing = 12;  // between floors, across and up
constexpr int kColumns = 32;

// What every level has besides its enemies: the hero on a floor of its own far to the left, its
// respawn point and fall zone, and the key counter.
constexpr const char* kLevelObjects = R"(
    { "name": "ReSpawn", "template": "templates/respawn.json", "position": [-1000, 0.05] },
    { "name": "FallZone", "template": "templates/fall_zone.json", "position": [-1000, -15],
      "set": { "DownPlayer": { "ReSpawn": "ReSpawn" } } },
    { "name": "HeroFloor", "tag": "Ground", "layer": "Ground", "position": [-1000, -0.5],
      "components": [ { "type": "BoxCollider2D", "fields": { "size": [40, 1] } } ] },
    { "name": "KeyCounter", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Text", "components": [ { "type": "Text" },
        { "type": "Keys", "fields": { "KeysCheast": 1, "_keyText": "KeyCounter/Text", "_keysPrefabs": "templates/key.json" } } ] } ] },
    { "name": "Player", "template": "templates/hero.json", "position": [-1000, 0.05] },
)";

std::string sceneText(int enemies) {
  std::string s = R"({ "format": "ashblade-scene", "name": "EnemyBench", "objects": [ )";
  s += kLevelObjects;
  for (int i = 0; i < enemies; ++i) {
    float x = static_cast<float>(i % kColumns) * (kFloorLength + kFloorSpacing);
    float y = static_cast<float>(i / kColumns) * kFloorSpacing;
    std::string at = "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
    std::string floorAt = "[" + std::to_string(x) + ", " + std::to_string(y - 0.5f) + "]";
    if (i) s += ",\n";
    s += R"({ "name": "Floor", "tag": "Ground", "layer": "Ground", "position": )" + floorAt +
         R"(, "components": [ { "type": "BoxCollider2D", "fields": { "size": [)" + std::to_string(kFloorLength) +
         R"(, 1] } } ] },
    { "name": "Enemy", "template": "templates/enemy.json", "position": )" + at + " }";
  }
  return s + " ] }";
}

void BM_EnemiesOnFloors(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  std::string folder = (std::filesystem::temp_directory_path() / "ashblade-enemy-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::filesystem::path scene = std::filesystem::path(folder) / "enemies.json";
  std::ofstream(scene) << sceneText(enemies);
  {
    auto game = bench::makeGameRuntime();
    Runtime& rt = *game;
    std::string error;
    if (!rt.scenes().loadFileNow(scene, error)) {
      state.SkipWithError(("cannot load the enemies: " + error).c_str());
    } else {
      for (int i = 0; i < 122; ++i) rt.frame();  // two seconds: every enemy has landed and started its routine
      for (auto _ : state) rt.frame();
      if (rt.log().count(LogLevel::Error) > 0) state.SkipWithError("the enemies logged errors");
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  state.SetItemsProcessed(state.iterations() * enemies);
}
// Both sizes time the same 600 frames (the game's seconds 2 to 12), so that each enemy goes through
// the same stretch of its routine on both sides; left to choose their own counts, the ten enemies
// were timed over some thirty thousand frames and the thousand over the hundred just after
// warm-up, when every enemy starts its first patrol at once.
BENCHMARK(BM_EnemiesOnFloors)->Arg(10)->Arg(1000)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace enemy_bench
}  // namespace ashblade
