// The saved progress outlives the process: runs of the real executable on one save folder. A
// normal quit keeps the purchases, the choices, the balance and the volume; a SIGKILL at any
// moment of a running shop (which writes its 47 keys every frame) leaves a store that loads
// and holds every purchase and balance written more than a second before the kill, and never
// an item without its payment or a payment without its item.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "platform/core/log.h"
#include "platform/settings/settings_store.h"
#include "progress/game_process.h"
#include "support/test_runtime.h"
#include "support/test_seed.h"

namespace ashblade {
namespace {

using testing::GameProcess;
using testing::TempDir;
using Clock = std::chrono::steady_clock;

void seedStore(const std::filesystem::path& dir, std::initializer_list<std::pair<const char*, int>> values) {
  Log log;
  log.setEcho(false);
  SettingsStore store({dir / "settings.json"}, log);
  for (const auto& [key, value] : values) store.setInt(key, value);
  ASSERT_TRUE(store.flush());
}

void writeReplay(const std::filesystem::path& file, const std::string& events) {
  std::ofstream out(file);
  out << "ashblade-replay 1\n" << events;
}

/// Replay lines that open a slot dropdown, take its option 1 and buy it.
std::string buyFirstOption(const std::string& dropdown, int frame) {
  auto line = [](int f, const char* event, const std::string& what) {
    return std::to_string(f) + " " + event + " " + what + "\n";
  };
  return line(frame, "pointer-down", dropdown) + line(frame + 1, "pointer-up", dropdown) +
         line(frame + 3, "pointer-down", dropdown + " Option 1") + line(frame + 4, "pointer-up", dropdown + " Option 1") +
         line(frame + 6, "pointer-down", "Buy") + line(frame + 7, "pointer-up", "Buy");
}

std::string buyFlag(int slot) { return "Buy" + std::to_string(slot); }

nlohmann::json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

/// The first component of `type` on the object at `path` in a state dump.
nlohmann::json dumpedFields(const nlohmann::json& state, const std::string& path, const std::string& type) {
  for (const auto& o : state["objects"])
    if (o["path"] == path)
      for (const auto& c : o["components"])
        if (c["type"] == type) return c["fields"];
  return nullptr;
}

TEST(SavedProgress, SurvivesARestartOfTheGame) {
  TempDir dir;
  seedStore(dir.path(), {{"Coins", 500}});

  // First run: the volume on the title screen (Tab, code 9, past Play, Options and Quit to the
  // master slider, one step down).
  writeReplay(dir / "volume.txt", "2 key-down 9\n2 key-up 9\n3 key-down 9\n3 key-up 9\n4 key-down 9\n"
                                  "4 key-up 9\n5 key-down 9\n5 key-up 9\n6 key-down Left\n6 key-up Left\n10 end\n");
  {
    GameProcess run({"--scene", "Title", "--save-dir", dir.path().string(), "--replay", (dir / "volume.txt").string()},
                    dir / "run1.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  // Second run: buy a bow in the shop and quit.
  writeReplay(dir / "buy.txt", buyFirstOption("BowDropdown", 3) + "20 end\n");
  {
    GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--replay",
                     (dir / "buy.txt").string()},
                    dir / "run2.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  // Third run: the shop comes back as it was left.
  {
    GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--frames", "3",
                     "--dump-state", (dir / "state.json").string()},
                    dir / "run3.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  nlohmann::json state = readJson(dir / "state.json");
  ASSERT_TRUE(state.is_object());
  const nlohmann::json& settings = state["settings"];
  EXPECT_EQ(settings["Buy17"], 1);
  EXPECT_EQ(settings["BowDropdown"], 1);
  EXPECT_EQ(settings["Coins"], 430) << "the balance after the purchase, stored when the game quit";
  EXPECT_EQ(settings["master"], -8);
  EXPECT_FALSE(settings.contains("music")) << "the music slider was never moved";

  nlohmann::json shop = dumpedFields(state, "Shop", "CharacterEditor");
  ASSERT_TRUE(shop.is_object());
  EXPECT_EQ(shop["buy"][17], true);
  nlohmann::json body = dumpedFields(state, "Player/Body", "KitCharacter");
  ASSERT_TRUE(body.is_object());
  EXPECT_EQ(body["appearance"][17], 1) << "the hero wears the bought bow again";
  nlohmann::json master = dumpedFields(state, "ShopCanvas/Volume/Master Slider", "Slider");
  ASSERT_TRUE(master.is_object());
  EXPECT_EQ(master["value"], -8);
}

TEST(SavedProgress, CoinsEarnedInALevelAndSpentInTheShopSurviveARestart) {
  // First run: level 1 played to its level-won screen by its committed replay, which earns the
  // level's coins; then the level-won screen's shop button, and a bow (70 coins) bought with
  // the 50 coins the player had plus the ones just earned.
  TempDir dir;
  seedStore(dir.path(), {{"levelReached", 1}, {"Coins", 50}});
  std::ifstream level(std::filesystem::path(ASHBLADE_CONTENT_DIR) / "replays" / "level1.replay");
  std::string events, line;
  long long shopFrame = 0;
  while (std::getline(level, line)) {
    if (line.find("Next Button") != std::string::npos) {
      shopFrame = std::stoll(line);
      break;
    }
    if (line.rfind("ashblade-replay", 0) != 0) events += line + "\n";
  }
  ASSERT_GT(shopFrame, 0) << "level1.replay no longer ends on the level-won screen's Next Button";
  const std::string frame = std::to_string(shopFrame);
  events += frame + " pointer-down Shop Button\n" + std::to_string(shopFrame + 1) + " pointer-up Shop Button\n" +
            buyFirstOption("BowDropdown", static_cast<int>(shopFrame) + 30) + std::to_string(shopFrame + 50) + " end\n";
  writeReplay(dir / "play_and_buy.txt", events);
  {
    // The seed and the frame time come from level1.replay's header, copied above.
    GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--replay",
                     (dir / "play_and_buy.txt").string()},
                    dir / "run1.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  // Second run: the shop as the player finds it when the game is started again.
  {
    GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--frames", "3",
                     "--dump-state", (dir / "state.json").string()},
                    dir / "run2.log");
    ASSERT_EQ(run.wait(), 0) << run.output();
  }
  nlohmann::json state = readJson(dir / "state.json");
  ASSERT_TRUE(state.is_object());
  const nlohmann::json& settings = state["settings"];
  EXPECT_EQ(settings["Buy17"], 1) << "the bow bought in the first run";
  EXPECT_EQ(settings["BowDropdown"], 1);
  EXPECT_EQ(settings["Coins"], 50 + 32 - 70) << "50 held, 32 earned in level 1, 70 spent";
  EXPECT_EQ(settings["levelReached"], 2) << "leaving the level-won screen for the shop records the win";
  nlohmann::json body = dumpedFields(state, "Player/Body", "KitCharacter");
  ASSERT_TRUE(body.is_object());
  EXPECT_EQ(body["appearance"][17], 1) << "the hero wears the bought bow";
}

/// How long a run of `replay` to its end takes, start-up and quit included.
Clock::duration timeRun(const std::filesystem::path& saveDir, const std::filesystem::path& replay) {
  const auto start = Clock::now();
  GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", saveDir.string(), "--replay", replay.string()},
                  saveDir / "timing.log");
  EXPECT_EQ(run.wait(), 0) << run.output();
  return Clock::now() - start;
}

TEST(SavedProgressKill, SurvivesKillingTheShopAtAnyMoment) {
  // Each round buys one more item (option 1 of a 70-coin slot), then watches a coin video whose
  // reward is stored (+50), and runs on with the shop writing every frame until it is killed.
  // The balance after round k is therefore 500 - 20 (k + 1).
  struct Slot {
    const char* dropdown;
    const char* flag;
  };
  // Option 1 of each of these slots costs 70 coins; the selection key is the dropdown's name.
  const Slot slots[] = {{"MeleeWeaponPairedDropdown", "Buy15"}, {"MeleeWeapon2HDropdown", "Buy16"}, {"BowDropdown", "Buy17"},
                        {"Firearms1HDropdown", "Buy18"},        {"Firearms2HDropdown", "Buy19"},    {"SuppliesDropdown", "Buy21"}};
  auto replayFor = [](const Slot& slot, long long endFrame) {
    // The video is ready a second after the scene starts and plays five seconds (61 frames a
    // second); Close on its end card at frame 400 finishes it. After that the bought item is
    // switched between its options 2 and 1 every 30 frames, so that the store keeps writing
    // while the test waits to kill the game.
    std::string events = buyFirstOption(slot.dropdown, 2) + "12 pointer-down Coin Offer\n13 pointer-up Coin Offer\n" +
                         "400 pointer-down AdVideoClose\n401 pointer-up AdVideoClose\n";
    const std::string dropdown = slot.dropdown;
    for (long long f = 420, i = 0; f + 5 < endFrame && f < 200'000; f += 30, ++i) {
      const std::string option = dropdown + " Option " + (i % 2 == 0 ? "2" : "1");
      events += std::to_string(f) + " pointer-down " + dropdown + "\n" + std::to_string(f + 1) + " pointer-up " + dropdown +
                "\n" + std::to_string(f + 3) + " pointer-down " + option + "\n" + std::to_string(f + 4) +
                " pointer-up " + option + "\n";
    }
    return events + std::to_string(endFrame) + " end\n";
  };

  // How long the events take to happen: a whole run to frame 420 on a folder of its own.
  TempDir timing;
  seedStore(timing.path(), {{"Coins", 500}});
  writeReplay(timing / "replay.txt", replayFor(slots[0], 420));
  const Clock::duration eventsDone = timeRun(timing.path(), timing / "replay.txt");
  {
    Log log;
    SettingsStore check({timing / "settings.json"}, log);
    ASSERT_EQ(check.getInt("Buy15"), 1) << "the replay does not buy what the test expects";
    ASSERT_EQ(check.getInt("Coins"), 480) << "the replay does not earn the video reward";
  }

  TempDir dir;
  seedStore(dir.path(), {{"Coins", 500}});
  std::mt19937 random(testing::testSeed(20240611));
  std::uniform_int_distribution<int> extraMs(0, 1500);
  int coins = 500;
  for (std::size_t round = 0; round < std::size(slots); ++round) {
    writeReplay(dir / "replay.txt", replayFor(slots[round], 100'000'000));
    const auto start = Clock::now();
    GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--replay",
                     (dir / "replay.txt").string()},
                    dir / "run.log");
    ASSERT_TRUE(run.started());
    // Three times the measured time bounds when the purchase and the reward happened (a loaded
    // machine runs slower); from then on the store has had a second to make them durable.
    std::this_thread::sleep_until(start + 3 * eventsDone + std::chrono::seconds(1) +
                                  std::chrono::milliseconds(extraMs(random)));
    ASSERT_TRUE(run.kill()) << "the game ended before it was killed\n" << run.output();
    coins -= 20;

    Log log;
    log.setEcho(false);
    SettingsStore reopened({dir / "settings.json"}, log);
    EXPECT_EQ(log.count(LogLevel::Error, ""), 0u) << "round " << round << ": the store did not load cleanly";
    for (std::size_t earlier = 0; earlier <= round; ++earlier)
      EXPECT_EQ(reopened.getInt(slots[earlier].flag), 1) << "round " << round << ": lost " << slots[earlier].flag;
    EXPECT_EQ(reopened.getInt("Coins"), coins) << "round " << round;
    const int shown = reopened.getInt(slots[round].dropdown);
    EXPECT_TRUE(shown == 1 || shown == 2) << "round " << round << ": " << slots[round].dropdown << " = " << shown;
    EXPECT_EQ(reopened.getInt("Buy0"), 0);
    EXPECT_EQ(reopened.getInt("HeadDropdown"), 2);
  }
}

TEST(SavedProgressKill, AKillNeverSplitsAPurchaseOrARewardFromItsPayment) {
  // One run earns a coin video and the helmet video, then buys eight items, one about every
  // 150 ms (so that purchases fall between the store's writes as well as just before them).
  // Each trial kills such a run at a random moment and reopens what it left: every item bought
  // must have been paid for, every payment must have bought its item, and each reward must be
  // there whole or not at all.
  struct Item {
    const char* dropdown;
    int slot;
    int price;
  };
  const Item items[] = {{"MeleeWeaponPairedDropdown", 15, 70}, {"MeleeWeapon2HDropdown", 16, 70},
                        {"BowDropdown", 17, 70},               {"Firearms1HDropdown", 18, 70},
                        {"Firearms2HDropdown", 19, 70},        {"SuppliesDropdown", 21, 70},
                        {"CapeDropdown", 12, 250},             {"GlassesDropdown", 9, 300}};
  constexpr int kStartCoins = 1000;
  // Frames run as fast as the build allows (the sanitizer build far slower), so the spacing of
  // the purchases in frames comes from a measured frame time.
  // Start-up and quit are timed on their own (a run of one frame) and taken out, so that they do
  // not pass for slow frames; the kills then land after start-up, where the purchases are.
  TempDir calibration;
  writeReplay(calibration / "short.txt", "1 end\n");
  writeReplay(calibration / "replay.txt", "1201 end\n");
  const Clock::duration startUp = timeRun(calibration.path(), calibration / "short.txt");
  const double msPerFrame = std::max(
      std::chrono::duration<double, std::milli>(timeRun(calibration.path(), calibration / "replay.txt") - startUp).count() / 1200,
      0.001);
  const int spacing = std::clamp(static_cast<int>(150 / msPerFrame), 30, 4000);
  std::string events = "12 pointer-down Coin Offer\n13 pointer-up Coin Offer\n"
                       "400 pointer-down AdVideoClose\n401 pointer-up AdVideoClose\n"
                       "420 pointer-down Helmet Offer\n421 pointer-up Helmet Offer\n"
                       "800 pointer-down AdVideoClose\n801 pointer-up AdVideoClose\n";
  int frame = 820;
  for (const Item& item : items) {
    events += buyFirstOption(item.dropdown, frame);
    frame += spacing;
  }
  events += std::to_string(frame) + " end\n";

  // How long a whole run takes here, and that it buys and earns what the checks below expect.
  TempDir timing;
  seedStore(timing.path(), {{"Coins", kStartCoins}});
  writeReplay(timing / "replay.txt", events);
  const Clock::duration wholeRun = timeRun(timing.path(), timing / "replay.txt");
  {
    Log log;
    SettingsStore check({timing / "settings.json"}, log);
    int spent = 0;
    for (const Item& item : items) {
      ASSERT_EQ(check.getInt(buyFlag(item.slot)), 1) << item.dropdown << " was not bought";
      spent += item.price;
    }
    ASSERT_EQ(check.getInt("BuyHelmet"), 1);
    ASSERT_EQ(check.getInt("Coins"), kStartCoins + 50 - spent) << "the replay does not buy and earn what the test expects";
  }

  std::mt19937 random(20250107);
  const auto us = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); };
  // Kills are drawn from a window of the run, first from start-up to its measured end. A kill
  // that found the run untouched (nothing earned or bought yet) shows that the runs are slower
  // now than the measured one, on a busy machine: the window then starts at that moment and,
  // when little of it is left, reaches further, so that the kills keep landing among the purchases.
  long long windowStart = std::min(us(startUp), us(wholeRun) / 2), windowEnd = us(wholeRun);
  std::set<std::pair<int, int>> statesSeen;  // (items bought, coins): the test's kills must land at different moments
  // 16 trials, and more (up to 64) while every kill has found the same state.
  for (int trial = 0; trial < 16 || (statesSeen.size() < 2 && trial < 64); ++trial) {
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    const long long killAt = std::uniform_int_distribution<long long>(windowStart, windowEnd)(random);
    TempDir dir;
    seedStore(dir.path(), {{"Coins", kStartCoins}});
    writeReplay(dir / "replay.txt", events);
    {
      GameProcess run({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--replay",
                       (dir / "replay.txt").string()},
                      dir / "run.log");
      ASSERT_TRUE(run.started());
      std::this_thread::sleep_for(std::chrono::microseconds(killAt));
      run.kill();
    }
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().extension() == ".tmp") ++temporaries;
    EXPECT_LE(temporaries, 1);

    Log log;
    log.setEcho(false);
    SettingsStore reopened({dir / "settings.json"}, log);
    EXPECT_EQ(log.count(LogLevel::Error, ""), 0u) << "the store did not load cleanly";
    int spent = 0, bought = 0;
    for (const Item& item : items) {
      const bool has = reopened.getInt(buyFlag(item.slot)) != 0;
      if (!has) continue;
      ++bought;
      spent += item.price;
      EXPECT_EQ(reopened.getInt(item.dropdown), 1) << item.dropdown << ": bought, but its choice was lost";
    }
    EXPECT_EQ(reopened.getInt("Buy7"), reopened.getInt("BuyHelmet")) << "the helmet reward came apart from its slot";
    const int coins = reopened.getInt("Coins");
    const int videoCoins = coins - (kStartCoins - spent);
    EXPECT_TRUE(videoCoins == 0 || videoCoins == 50)
        << bought << " items costing " << spent << " bought, but the balance is " << coins;
    statesSeen.insert({bought, coins});
    if (bought == 0 && coins == kStartCoins) {
      windowStart = killAt;
      if (windowEnd - windowStart < us(wholeRun) / 4) windowEnd = windowStart + us(wholeRun) / 2;
    }
  }
  if (statesSeen.size() == 1)
    ADD_FAILURE() << "every kill found the same state (" << statesSeen.begin()->first << " items, "
                  << statesSeen.begin()->second << " coins): the kills did not spread over the run";
}

}  // namespace
}  // namespace ashblade
