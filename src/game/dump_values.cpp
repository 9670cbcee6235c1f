/*
 * Hands the dump registry small functions that turn game state into JSON. They capture nothing and
 * look their values up when called, so a dump shows the state at that moment and not at
 * registration.
 */
#include "game/dump_values.h"

#include "enemies/enemy.h"
#include "enemies/enemy_state_info.h"
#include "flow/menu_manager.h"
#include "flow/options_page.h"
#include "platform/debug/dump_registry.h"
#include "platform/runtime/runtime.h"
#include "progress/character_editor.h"
#include "rewards/nexa_ads.h"

namespace ashblade {

namespace {
using Json = nlohmann::json;

// A reference that yields no object becomes JSON null, so the key still appears in the dump.
template <class T>
Json pathOf(const Ref<T>& ref) {
  if (const T* c = ref.get()) return c->object().path();
  return nullptr;
}
}  // namespace

void registerGameDumpValues(Runtime& runtime) {
  auto& dumps = runtime.classWide<DumpRegistry>();
  dumps.addClassWide("MenuManager", [](Runtime& rt) {
    const MenuManager::Shared& s = rt.classWide<MenuManager::Shared>();
    return Json{{"Level", s.Level}, {"GamePause", s.GamePause}, {"_nextLevel", s._nextLevel}, {"me", pathOf(s.me)}};
  });
  dumps.addClassWide("NexaAds", [](Runtime&) { return Json{{"BuyHelmet", NexaAds::BuyHelmet()}}; });
  dumps.addClassWide("OptionsPage", [](Runtime& rt) {
    return Json{{"returnScene", rt.classWide<OptionsPage::Shared>().returnScene}};
  });
  // The path alone is null whenever `me` yields nothing; meEverSet is written beside it as a
  // separate fact.
  dumps.addClassWide("CharacterEditor", [](Runtime& rt) {
    const CharacterEditor::Shared& s = rt.classWide<CharacterEditor::Shared>();
    return Json{{"me", pathOf(s.me)}, {"meEverSet", s.meEverSet}};
  });
  dumps.addDetail<Enemy>("behaviour", [](const Enemy& enemy) {
    EnemyStateInfo info = enemyStateInfo(enemy);
    // Starts as an object so that an enemy without timers gives {} and not null. Should a name
    // occur twice, the later value replaces the earlier one.
    Json timers = Json::object();
    for (const auto& [name, seconds] : info.timers) timers[name] = seconds;
    return Json{{"state", info.name}, {"timers", timers}};
  });
}

}  // namespace ashblade
