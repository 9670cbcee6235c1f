// Benchmarks: BM_StoreWrites47 and BM_MapWrites47.
// ratio store_writes_vs_map = time(BM_StoreWrites47) / time(BM_MapWrites47):
// the cost of the shop screen's per-frame settings writes through the store
// against the same writes into a bare hash map. No main() here: bench/main.cpp
// runs the benchmarks.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/settings/settings_store.h"

namespace ashblade {
namespace {

// The keys the shop screen writes every frame.
std::vector<std::string> shopKeys() {
  // Buy0 to Buy22 give 23 keys, BuyHelmet one and the parts 23 more: 47, the number in both
  // benchmark names.
  std::vector<std::string> keys;
  for (int i = 0; i <= 22; ++i) keys.push_back("Buy" + std::to_string(i));
  keys.push_back("BuyHelmet");
  for (const char* part : {"Head", "Ears", "Hair", "Eyebrows", "Eyes", "Mouth", "Beard", "Body", "Helmet", "Earrings",
                           "Glasses", "Mask", "Armor", "Cape", "Back", "MeleeWeapon1H", "MeleeWeaponPaired",
                           "MeleeWeapon2H", "Bow", "Firearms1H", "Firearms2H", "Shield", "Supplies"}) {
    keys.push_back(std::string(part) + "Dropdown");
  }
  return keys;
}

void BM_StoreWrites47(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "ashblade-bench-XXXXXX").string();
  // mkdtemp fills in the X's inside the string itself, so folder names the new directory from here
  // on.
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::vector<std::string> keys = shopKeys();
  {
    // This scope ends the store before its folder is removed; declared after the log it was given,
    // the store is also destroyed first.
    Log log;
    log.setEcho(false);
    SettingsStore store({std::filesystem::path(folder) / "settings.json", 250}, log);
    // Sets every key and flushes before timing, so the loop repeats values the store already has
    // and times unchanged writes.
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
    store.flush();

    for (auto _ : state) {
      for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
      store.tick();
      benchmark::ClobberMemory();
    }
    // The one expected write is the flush before the loop; a higher count means the timed passes
    // saved too, which turns the result into an error.
    if (store.diskWrites() != 1) state.SkipWithError("unchanged writes reached the disk");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  // An item is one setInt: 10 iterations count as 470.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_StoreWrites47);

void BM_MapWrites47(benchmark::State& state) {
  const std::vector<std::string> keys = shopKeys();
  std::unordered_map<std::string, int> map;
  // Inserting the keys before timing leaves the loop with overwrites alone, like the store's side.
  for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);

  for (auto _ : state) {
    for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(map);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_MapWrites47);

}  // namespace
}  // namespace ashblade
