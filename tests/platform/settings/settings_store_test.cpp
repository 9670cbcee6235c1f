#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <climits>
#include <optional>
#include <thread>

#include "platform/settings/atomic_file.h"
#include "platform/settings/move_aside.h"
#include "platform/settings/settings_file_format.h"
#include "platform/settings/settings_test_support.h"

namespace ashblade {
namespace {

using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeBytes;

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() { log.setEcho(false); }

  SettingsStoreDef def(std::uint32_t intervalMs = 250) const { return {file, intervalMs}; }

  // The values currently in the file on disk, read without a store.
  SettingsEntries onDisk() const {
    SettingsEntries entries;
    std::string error;
    EXPECT_TRUE(decodeSettings(readBytes(file), entries, error)) << error;
    return entries;
  }

  std::vector<std::string> errorLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
      if (line.level == LogLevel::Error) out.push_back(line.text);
    }
    return out;
  }

  ScratchDir dir;
  std::filesystem::path file = dir.path() / "settings.json";
  Log log;
};

TEST_F(SettingsStoreTest, AbsentKeysReadAsDefaultsAndSetCreatesOrReplaces) {
  SettingsStore store(def(), log);
  EXPECT_EQ(store.getInt("Coins"), 0);
  EXPECT_EQ(store.getInt("Coins", 7), 7);

  store.setInt("Coins", 12);
  EXPECT_EQ(store.getInt("Coins"), 12);
  EXPECT_EQ(store.getInt("Coins", 7), 12);
  store.setInt("Coins", -5);
  EXPECT_EQ(store.getInt("Coins", 7), -5);
  store.setInt("Zero", 0);
  EXPECT_EQ(store.getInt("Zero", 7), 0) << "a stored 0 is a value, not an absent key";

  // Keys compare by content, not by the pointer of the view passed in.
  const std::string built = std::string("Co") + "ins";
  EXPECT_EQ(store.getInt(built), -5);
  EXPECT_EQ(store.getInt(std::string_view("Coins!").substr(0, 5)), -5);

  EXPECT_EQ(store.entries(), (SettingsEntries{{"Coins", -5}, {"Zero", 0}}));
}

TEST_F(SettingsStoreTest, StoreWithoutFileKeepsValuesInMemoryOnly) {
  SettingsStore store({}, log);
  store.setInt("Coins", 12);
  store.tick();
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.getInt("Coins"), 12);
  EXPECT_EQ(store.snapshotsHandedOff(), 0u);
  EXPECT_EQ(store.diskWrites(), 0u);
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveReopeningInSortedReadableFile) {
  const SettingsEntries expected = {
      {"", 3},  {"Buy0", 1}, {"Coins", 12}, {"Max", INT_MAX}, {"Min", INT_MIN}, {"Quote\"And\\Slash", -1},
      {"Zürich", 9}, {"a long key that does not fit in the small string buffer", 42},
  };
  {
    SettingsStore store(def(), log);
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) store.setInt(it->first, it->second);
  }  // the destructor writes
  const std::string text = readBytes(file);
  EXPECT_NE(text.find("\"format\": \"ashblade-settings\""), std::string::npos) << text;
  EXPECT_LT(text.find("\"Buy0\""), text.find("\"Coins\"")) << "keys are written sorted:\n" << text;

  SettingsStore reopened(def(), log);
  EXPECT_EQ(reopened.entries(), expected);
  EXPECT_EQ(reopened.diskWrites(), 0u) << "opening an intact file does not rewrite it";
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(SettingsStoreTest, UnchangedWritesScheduleNoDiskWrite) {
  SettingsStore store(def(0), log);  // interval 0: any change is handed off at the next tick
  for (int i = 0; i < 47; ++i) store.setInt("Buy" + std::to_string(i), i);
  store.tick();
  ASSERT_TRUE(store.flush());
  ASSERT_EQ(store.diskWrites(), 1u);
  ASSERT_EQ(store.snapshotsHandedOff(), 1u);

  for (int frame = 0; frame < 10; ++frame) {
    for (int i = 0; i < 47; ++i) store.setInt("Buy" + std::to_string(i), i);
    store.tick();
  }
  EXPECT_EQ(store.snapshotsHandedOff(), 1u);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.diskWrites(), 1u) << "rewriting the same values must not touch the disk";

  store.setInt("Buy3", 99);
  store.tick();
  EXPECT_EQ(store.snapshotsHandedOff(), 2u);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.diskWrites(), 2u);
  EXPECT_EQ(onDisk().size(), 47u);
}

TEST_F(SettingsStoreTest, TickMakesAChangeDurableOnTheStoresSchedule) {
  SettingsStore store(def(20), log);
  store.setInt("Coins", 12);
  // A frame loop: the change must reach the disk without any flush().
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (store.diskWrites() == 0 && std::chrono::steady_clock::now() < deadline) {
    store.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(store.diskWrites(), 1u) << "the change was never written";
  EXPECT_EQ(onDisk(), (SettingsEntries{{"Coins", 12}}));
}

TEST_F(SettingsStoreTest, ChangesWithinOneIntervalWaitForItButFlushWritesThemNow) {
  SettingsStore store(def(3'600'000), log);  // an hour: the interval cannot elapse during the test
  store.setInt("Coins", 1);
  store.tick();  // the first change after a quiet period goes out at once
  EXPECT_EQ(store.snapshotsHandedOff(), 1u);
  store.setInt("Coins", 2);
  store.tick();
  store.tick();
  EXPECT_EQ(store.snapshotsHandedOff(), 1u) << "a second change inside the interval must wait";

  EXPECT_TRUE(store.flush());
  EXPECT_EQ(onDisk(), (SettingsEntries{{"Coins", 2}}));
}

struct DamagedFile {
  const char* name;
  std::string bytes;
  const char* reason;  // part of the logged error
};

TEST_F(SettingsStoreTest, DamagedFileIsReportedMovedAsideIntactAndStoreStartsEmpty) {
  using namespace std::string_literals;
  const std::string ok = R"("format": "ashblade-settings", "version": 1, )";
  const std::vector<DamagedFile> cases = {
      {"garbage bytes", "\x00\xff\x13 not json at all"s, "not valid JSON"},
      {"truncated", "{" + ok + R"("values": {"Coins": 1)", "not valid JSON"},
      {"empty file", "", "empty"},
      {"top level array", "[1, 2]", "not a JSON object"},
      {"wrong marker", R"({"format": "other-game", "version": 1, "values": {}})", "\"format\""},
      {"no marker", R"({"version": 1, "values": {}})", "\"format\""},
      {"newer version", R"({"format": "ashblade-settings", "version": 2, "values": {}})", "version 2"},
      {"values not object", "{" + ok + R"("values": [1]})", "\"values\""},
      {"string value", "{" + ok + R"("values": {"Coins": "12"}})", "\"Coins\""},
      {"fractional value", "{" + ok + R"("values": {"Coins": 1.5}})", "\"Coins\""},
      {"bool value", "{" + ok + R"("values": {"Coins": true}})", "\"Coins\""},
      {"too large", "{" + ok + R"("values": {"A": 1, "Coins": 2147483648}})", "\"Coins\""},
      {"too small", "{" + ok + R"("values": {"Coins": -2147483649}})", "\"Coins\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir caseDir;
    const std::filesystem::path path = caseDir.path() / "settings.json";
    writeBytes(path, c.bytes);
    log.clear();
    {
      SettingsStore store({path, 250}, log);
      EXPECT_TRUE(store.entries().empty());

      const auto errors = errorLines();
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

      const auto names = caseDir.list();
      ASSERT_EQ(names.size(), 1u) << "the damaged file is moved, not copied or deleted";
      EXPECT_EQ(names[0].rfind("settings.json.corrupt-", 0), 0u) << names[0];
      EXPECT_NE(errors[0].find(names[0]), std::string::npos) << "the log says where it went: " << errors[0];
      EXPECT_EQ(readBytes(caseDir.path() / names[0]), c.bytes);

      store.setInt("Coins", 5);
      EXPECT_TRUE(store.flush());
    }
    SettingsEntries fresh;
    std::string error;
    EXPECT_TRUE(decodeSettings(readBytes(path), fresh, error)) << error;
    EXPECT_EQ(fresh, (SettingsEntries{{"Coins", 5}}));
    EXPECT_EQ(caseDir.list().size(), 2u) << "the moved-aside copy is kept";
  }
}

TEST(MoveFileAside, NamesByUtcTimeAndNeverReplacesAnEarlierCopy) {
  ScratchDir dir;
  const auto file = dir.path() / "settings.json";
  const std::time_t when = 1798010100;  // 2026-12-23 07:15:00 UTC
  std::string error;

  writeBytes(file, "first");
  EXPECT_EQ(moveFileAside(file, when, error), dir.path() / "settings.json.corrupt-20261223-071500") << error;
  writeBytes(file, "second");
  EXPECT_EQ(moveFileAside(file, when, error), dir.path() / "settings.json.corrupt-20261223-071500-2") << error;
  writeBytes(file, "third");
  EXPECT_EQ(moveFileAside(file, when, error), dir.path() / "settings.json.corrupt-20261223-071500-3") << error;

  EXPECT_EQ(readBytes(dir.path() / "settings.json.corrupt-20261223-071500"), "first");
  EXPECT_EQ(readBytes(dir.path() / "settings.json.corrupt-20261223-071500-2"), "second");
  EXPECT_EQ(readBytes(dir.path() / "settings.json.corrupt-20261223-071500-3"), "third");
  EXPECT_FALSE(std::filesystem::exists(file));

  EXPECT_TRUE(moveFileAside(dir.path() / "missing.json", when, error).empty());
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST_F(SettingsStoreTest, LeftoverTempFileFromAKilledWriteIsIgnoredAndRemoved) {
  const auto temp = atomicWriteTempPath(file);
  for (const bool realFileExists : {true, false}) {
    SCOPED_TRACE(realFileExists ? "next to a complete file" : "before any complete file");
    std::filesystem::remove(file);
    if (realFileExists) writeBytes(file, encodeSettings({{"Coins", 12}}));
    writeBytes(temp, R"({"format": "ashblade-settings", "version": 1, "values": {"Coi)");
    log.clear();

    SettingsStore store(def(), log);
    EXPECT_EQ(store.entries(), (realFileExists ? SettingsEntries{{"Coins", 12}} : SettingsEntries{}));
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(dir.list().size(), realFileExists ? 1u : 0u) << "nothing is moved aside";
  }
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndRetriedWithoutAnotherChange) {
  const auto folder = dir.path() / "saves";
  const auto path = folder / "settings.json";
  SettingsStore store({path, 10}, log);
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the store creates its folder";

  // Put a plain file where the folder was: every write now fails.
  std::filesystem::remove_all(folder);
  writeBytes(folder, "in the way");
  store.setInt("Coins", 12);
  EXPECT_FALSE(store.flush());
  const auto errors = errorLines();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
  EXPECT_EQ(store.diskWrites(), 0u);

  // Clear the obstacle; no new setInt: the store retries on its own.
  std::filesystem::remove(folder);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (store.diskWrites() == 0 && std::chrono::steady_clock::now() < deadline) {
    store.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(store.diskWrites(), 1u) << "the failed write was never retried";
  SettingsEntries entries;
  std::string error;
  ASSERT_TRUE(decodeSettings(readBytes(path), entries, error)) << error;
  EXPECT_EQ(entries, (SettingsEntries{{"Coins", 12}}));
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsStoreDefaultDirectory, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ash", "/data/xdg/ashblade"},
      {nullptr, "/home/ash", "/home/ash/.local/share/ashblade"},
      {"", "/home/ash", "/home/ash/.local/share/ashblade"},
      {"relative/xdg", "/home/ash", "/home/ash/.local/share/ashblade"},  // relative XDG paths are ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SettingsStore::defaultDirectory(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace ashblade
