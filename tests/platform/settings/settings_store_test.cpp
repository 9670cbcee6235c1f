/*
 * Exercises the settings store through its public calls and then checks the result three ways: the
 * values in memory, the counters of snapshots and disk writes, and the bytes left in a scratch
 * folder. A change goes from setInt() into memory, tick() hands a snapshot off once the interval
 * allows, and flush() or the destructor pushes out what is still unsaved. The file is then decoded
 * without a store, so a mistake in the store's own loading cannot hide one in its saving. The
 * later tests start from damaged, missing, read-only or half-written files, and also call the
 * move-aside helpers and the default folder lookup directly.
 */
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <climits>
#include <optional>
#include <thread>

#include "platform/settings/atomic_file.h"
#include "platform/settings/move_aside.h"
#include "platform/settings/settings_file_format.h"
#include "platform/settings/settings_files.h"
#include "platform/settings/settings_test_support.h"

namespace ashblade {
namespace {

using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeBytes;

// Gives each test its own scratch folder, settings path and log, so neither files nor logged
// errors carry over from one test to the next. Tests that reopen a store share these members
// between both stores, so the log collects lines from each.
class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() { log.setEcho(false); }

  // No store exists until a test builds one from this, which lets a test plant a file first. An
  // interval of 0 makes a change eligible at the next tick, and a very long one holds back later
  // changes.
  SettingsStoreDef def(std::uint32_t intervalMs = 250) const { return {file, intervalMs}; }

  // The values currently in the file on disk, read without a store.
  SettingsEntries onDisk() const {
    // A decoding failure is recorded without ending the test, and whatever was decoded is still
    // returned. Call this only after a flush, a close or a counted write, since the store may
    // write from another thread.
    SettingsEntries entries;
    std::string error;
    EXPECT_TRUE(decodeSettings(readBytes(file), entries, error)) << error;
    return entries;
  }

  // Keeps the order in which the lines were logged, so errors[0] in the tests is the earliest
  // error since the log was last cleared.
  std::vector<std::string> errorLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
      if (line.level == LogLevel::Error) out.push_back(line.text);
    }
    return out;
  }

  // Must stay declared before the path below, whose initializer calls dir.path(); members are
  // initialized in declaration order.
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
  // The view covers five characters of a longer literal, with '!' rather than a terminator after
  // them. A lookup that read up to the NUL would search for "Coins!" and return 0 instead of -5.
  EXPECT_EQ(store.getInt(std::string_view("Coins!").substr(0, 5)), -5);

  // Coins was set twice but appears once, with its last value, and the entries come out in key
  // order.
  EXPECT_EQ(store.entries(), (SettingsEntries{{"Coins", -5}, {"Zero", 0}}));
}

// An empty definition names no file. flush() still reports success because nothing is left
// unsaved, while both counters stay at 0 to show that no write was even attempted.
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
  // Listed in byte order, as the whole-list comparison after reopening needs: the empty key first,
  // and capitals before lower case, so the key starting with Z precedes the one starting with a.
  // The values include both ends of the int range, and the keys include characters that JSON must
  // escape.
  const SettingsEntries expected = {
      {"", 3},  {"Buy0", 1}, {"Coins", 12}, {"Max", INT_MAX}, {"Min", INT_MIN}, {"Quote\"And\\Slash", -1},
      {"Zürich", 9}, {"a long key that does not fit in the small string buffer", 42},
  };
  {
    SettingsStore store(def(), log);
    // Inserted from last to first, so a sorted file cannot be a mere echo of the order of the
    // calls.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) store.setInt(it->first, it->second);
  }  // the destructor writes
  const std::string text = readBytes(file);
  EXPECT_NE(text.find("\"format\": \"ashblade-settings\""), std::string::npos) << text;
  EXPECT_LT(text.find("\"Buy0\""), text.find("\"Coins\"")) << "keys are written sorted:\n" << text;

  SettingsStore reopened(def(), log);
  EXPECT_EQ(reopened.entries(), expected);
  // The counter belongs to this store object, so the write made by the first store does not show
  // up here.
  EXPECT_EQ(reopened.diskWrites(), 0u) << "opening an intact file does not rewrite it";
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(SettingsStoreTest, UnchangedWritesScheduleNoDiskWrite) {
  SettingsStore store(def(0), log);  // interval 0: any change is handed off at the next tick
  for (int i = 0; i < 47; ++i) store.setInt("Buy" + std::to_string(i), i);
  store.tick();
  ASSERT_TRUE(store.flush());
  // The tick handed the snapshot off and the flush waited for it. Both counters at 1 show that
  // flush() did not write the same state a second time.
  ASSERT_EQ(store.diskWrites(), 1u);
  ASSERT_EQ(store.snapshotsHandedOff(), 1u);

  // With interval 0 nothing holds a write back, so the unchanged counter can only mean that
  // setting an equal value does not mark the store as changed.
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
  // Only Buy3 changed, yet all 47 keys are in the file: a save writes the whole state, not just
  // the difference.
  EXPECT_EQ(onDisk().size(), 47u);
}

TEST_F(SettingsStoreTest, TickMakesAChangeDurableOnTheStoresSchedule) {
  SettingsStore store(def(20), log);
  store.setInt("Coins", 12);
  // A frame loop: the change must reach the disk without any flush().
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The write may finish some time after the tick that hands it off, so the loop polls the counter
  // instead of expecting a result at once. The generous deadline only limits how long a failing
  // run takes.
  while (store.diskWrites() == 0 && std::chrono::steady_clock::now() < deadline) {
    store.tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(store.diskWrites(), 1u) << "the change was never written";
  EXPECT_EQ(onDisk(), (SettingsEntries{{"Coins", 12}}));
}

TEST_F(SettingsStoreTest, ChangesWithinOneIntervalWaitForItButFlushWritesThemNow) {
  // The first tick is not held back by this interval; it starts the wait that the second change
  // then runs into.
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

// One way a settings file can be broken, with what the store should still get out of it.
struct DamagedFile {
  const char* name;
  // A std::string rather than a C string, because some cases contain NUL bytes that would
  // otherwise end the content early.
  std::string bytes;
  const char* reason;            // part of the logged error
  SettingsEntries fromCurrent;   // what can still be read from it
};

// Each case runs with and without a previous copy. Values readable in the damaged file win, the
// previous copy fills in missing keys, and the damaged file itself is moved aside with its bytes
// unchanged.
TEST_F(SettingsStoreTest, DamagedFileGivesUpEveryReadableValueAndThePreviousCopyTheRest) {
  using namespace std::string_literals;
  // Stops right before the values object, so a case appends that object and then one more brace to
  // close the document.
  const std::string head = R"({"format": "ashblade-settings", "version": 1, "values": )";
  // A list nested 26000 levels deep. The key after it must still be read, so skipping a bad value
  // has to cope with extreme nesting.
  const std::string deep = std::string(26000, '[') + std::string(26000, ']');
  // These values differ from the readable ones in the cases, so the result shows which file each
  // came from: Buy3 is 1 here but 0 there, and levelReached is 4 here but 6 there.
  const SettingsEntries previous = {{"Buy3", 1}, {"Coins", 40}, {"levelReached", 4}};
  const std::vector<DamagedFile> cases = {
      {"garbage bytes", "\x00\xff\x13 not json at all"s, "not valid JSON", {}},
      {"zero-filled", std::string(512, '\0'), "not valid JSON", {}},
      {"empty file", "", "empty", {}},
      {"cut short", R"({"format": "ashblade-settings", "values": {"Buy3": 0, "Coins": 55, "level)", "cut short",
       {{"Buy3", 0}, {"Coins", 55}}},
      {"top level array", "[1, 2]", "not a JSON object", {}},
      {"another program's file", R"({"format": "other-game", "version": 1, "values": {"Coins": 999}})", "\"format\"", {}},
      {"newer version", R"({"format": "ashblade-settings", "version": 2, "values": {"Coins": 999}})", "version 2", {}},
      {"string value", head + R"({"Buy3": 0, "Coins": "12"}})", "\"Coins\" is \"12\"", {{"Buy3", 0}}},
      {"fractional value", head + R"({"Coins": 1.5, "levelReached": 6}})", "\"Coins\" is 1.5", {{"levelReached", 6}}},
      {"nested value", head + R"({"Coins": )" + deep + R"(, "levelReached": 6}})", "\"Coins\" is a list",
       {{"levelReached", 6}}},
      {"number beyond any range", head + R"({"Buy3": 0, "Coins": 1e400, "levelReached": 6}})",
       "\"Coins\" is 1e400, beyond any number", {{"Buy3", 0}, {"levelReached", 6}}},
      {"too large", head + R"({"Buy3": 0, "Coins": 2147483648}})", "clamped to 2147483647",
       {{"Buy3", 0}, {"Coins", INT_MAX}}},
      {"too small", head + R"({"Coins": -9999999999})", "clamped to -2147483648", {{"Coins", INT_MIN}}},
  };
  for (const bool withPrevious : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (withPrevious ? ", with a previous copy" : ", without a previous copy"));
      ScratchDir caseDir;
      const std::filesystem::path path = caseDir.path() / "settings.json";
      const std::filesystem::path previousPath = SettingsFiles::previousPathFor(path);
      writeBytes(path, c.bytes);
      if (withPrevious) writeBytes(previousPath, encodeSettings(previous));
      log.clear();

      std::map<std::string, int> expected;
      if (withPrevious) expected.insert(previous.begin(), previous.end());
      // Assignment overwrites what the previous copy supplied. For the file cut short, Buy3 1,
      // Coins 40 and levelReached 4 become Buy3 0, Coins 55 and levelReached 4.
      for (const auto& [key, value] : c.fromCurrent) expected[key] = value;
      const SettingsEntries expectedEntries(expected.begin(), expected.end());
      {
        SettingsStore store({path, 250}, log);
        EXPECT_EQ(store.entries(), expectedEntries);

        const auto errors = errorLines();
        ASSERT_EQ(errors.size(), 1u) << "one line says it all";
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
        // The path of the previous copy is expected in the message in both rounds, even when no
        // such file exists.
        EXPECT_NE(errors[0].find(previousPath.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

        std::vector<std::string> aside;
        for (const auto& name : caseDir.list())
          if (name.rfind("settings.json.corrupt-", 0) == 0) aside.push_back(name);
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is moved, not copied or deleted";
        EXPECT_NE(errors[0].find(aside[0]), std::string::npos) << "the log says where it went: " << errors[0];
        EXPECT_EQ(readBytes(caseDir.path() / aside[0]), c.bytes);

        store.setInt("Coins", 5);
        EXPECT_TRUE(store.flush());
      }
      // The save keeps what was loaded as the previous copy, and the damaged file stays aside.
      SettingsEntries saved, kept;
      std::string error;
      EXPECT_TRUE(decodeSettings(readBytes(path), saved, error)) << error;
      // The save must contain everything recovered plus the one new value, so recovered keys are
      // not lost when the game changes a single setting.
      std::map<std::string, int> afterSave = expected;
      afterSave["Coins"] = 5;
      EXPECT_EQ(saved, SettingsEntries(afterSave.begin(), afterSave.end()));
      // When nothing could be recovered there is no earlier state to keep, so the previous copy is
      // checked only if some value was loaded.
      if (!expectedEntries.empty()) {
        EXPECT_TRUE(decodeSettings(readBytes(previousPath), kept, error)) << error;
        EXPECT_EQ(kept, expectedEntries);
      }
    }
  }
}

TEST_F(SettingsStoreTest, EachSaveKeepsTheStateBeforeItAsThePreviousGoodCopy) {
  const auto previousPath = SettingsFiles::previousPathFor(file);
  EXPECT_EQ(previousPath, dir.path() / "settings.previous.json");
  {
    SettingsStore store(def(), log);
    store.setInt("Coins", 1);
    // Flushing between the two changes forces two separate saves. Without it, both could end up in
    // one write and no previous copy would hold Coins 1.
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(previousPath)) << "nothing came before the first save";
    store.setInt("Coins", 2);
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(onDisk(), (SettingsEntries{{"Coins", 2}}));
  SettingsEntries older;
  std::string error;
  ASSERT_TRUE(decodeSettings(readBytes(previousPath), older, error)) << error;
  EXPECT_EQ(older, (SettingsEntries{{"Coins", 1}}));

  // The current file is lost: the previous copy carries on, and says so.
  std::filesystem::remove(file);
  SettingsStore reopened(def(), log);
  EXPECT_EQ(reopened.entries(), (SettingsEntries{{"Coins", 1}}));
  // Falling back to the previous copy after the file vanished counts as a warning, not an error,
  // unlike a file that is present but damaged.
  EXPECT_EQ(log.count(LogLevel::Warning, previousPath.string()), 1u);
  EXPECT_TRUE(errorLines().empty());
}

TEST_F(SettingsStoreTest, DamagedStartsKeepOnlyTheNewestMovedAsideCopies) {
  // Each pass plants a damaged file and opens a store on it, which moves it aside; the store
  // closes at the end of the pass. The numbered content tells later which starts' copies survived.
  for (int start = 0; start < 6; ++start) {
    writeBytes(file, "damaged " + std::to_string(start));
    SettingsStore store(def(), log);
  }
  std::vector<std::string> aside;
  for (const auto& name : dir.list())
    if (name.find(".corrupt-") != std::string::npos) aside.push_back(name);
  ASSERT_EQ(aside.size(), SettingsFiles::kKeptDamagedCopies);
  std::vector<std::string> contents;
  for (const auto& name : aside) contents.push_back(readBytes(dir.path() / name));
  // Sorting by content makes the check independent of the order of the names, where a counter of
  // -10 would sort before -9.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"damaged 3", "damaged 4", "damaged 5"}));
}

TEST_F(SettingsStoreTest, AReadOnlyFileIsReadButNeverReplaced) {
  const std::string original = encodeSettings({{"Coins", 12}});
  for (const bool readOnlyAtStart : {true, false}) {
    SCOPED_TRACE(readOnlyAtStart ? "read-only when the game starts" : "made read-only while the game runs");
    writeBytes(file, original);
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // Removing all permissions and then adding owner read leaves exactly that one bit, which the
    // check after the store closes compares against.
    if (readOnlyAtStart) std::filesystem::permissions(file, std::filesystem::perms::all, std::filesystem::perm_options::remove);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
    log.clear();
    {
      SettingsStore store(def(), log);
      EXPECT_EQ(store.getInt("Coins"), 12);
      if (!readOnlyAtStart)
        std::filesystem::permissions(file, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
      store.setInt("Coins", 13);
      EXPECT_FALSE(store.flush()) << "the change cannot be saved";
      // Counted over loading, the change and the failed flush together, so the problem is reported
      // once however often the store meets it.
      ASSERT_EQ(log.count(LogLevel::Error, "read-only"), 1u);
      EXPECT_EQ(log.count(LogLevel::Error, file.string()), 1u);
    }
    EXPECT_EQ(readBytes(file), original);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read) << "still read-only";
    // Also rules out a temporary file, a previous copy and a moved-aside copy, since any of them
    // would add a name to the folder.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"settings.json"}) << "nothing was moved, replaced or left behind";
  }
}

TEST(MoveFileAside, NamesByUtcTimeAndNeverReplacesAnEarlierCopy) {
  ScratchDir dir;
  const auto file = dir.path() / "settings.json";
  // A fixed time makes the names predictable and puts every copy in the same second, which forces
  // the counter suffix: the first copy has none, the second gets -2, the third -3.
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

  // With no file to move, the result is an empty path and the error text names the file.
  EXPECT_TRUE(moveFileAside(dir.path() / "missing.json", when, error).empty());
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

  // Trimming keeps the newest by time stamp, then by counter (-10 is newer than -9).
  for (int counter = 4; counter <= 10; ++counter) {
    writeBytes(file, "copy");
    ASSERT_FALSE(moveFileAside(file, when, error).empty()) << error;
  }
  writeBytes(dir.path() / "settings.json.corrupt-20261222-235959", "a day earlier");
  writeBytes(dir.path() / "other.json.corrupt-20200101-000000", "another file's copy");
  const auto removed = pruneMovedAside(file, 2);
  // There are ten copies from the same second and one from the day before, eleven in all, so
  // keeping 2 removes 9. The copy of other.json belongs to another file and is neither counted nor
  // removed.
  EXPECT_EQ(removed.size(), 9u);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"other.json.corrupt-20200101-000000",
                                                  "settings.json.corrupt-20261223-071500-10",
                                                  "settings.json.corrupt-20261223-071500-9"}));
}

TEST_F(SettingsStoreTest, LeftoverTempFileFromAKilledWriteIsIgnoredAndRemoved) {
  const auto temp = atomicWriteTempPath(file);
  for (const bool realFileExists : {true, false}) {
    SCOPED_TRACE(realFileExists ? "next to a complete file" : "before any complete file");
    // Clears the complete file left by the first pass, so the second one really starts without it.
    // Removing a file that does not exist is not an error, which covers the first pass.
    std::filesystem::remove(file);
    if (realFileExists) writeBytes(file, encodeSettings({{"Coins", 12}}));
    // A valid beginning that breaks off inside a key, as a write stopped halfway would leave it.
    // The store must not recover values from it, unlike from a settings file that was cut short.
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
  // Opening the store is enough to create the folder; no value has been set yet.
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
  // The old value is copied into a string because the pointer from getenv() may become invalid
  // once the variable is changed. A null value unsets the variable, which is different from
  // setting it to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Restores the earlier value, or unsets the variable if it did not exist before, so later tests
  // in this process see the environment they would have had.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals passed
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

// Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
// .local/share under HOME, and the game's own folder name is appended either way.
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
    // Both variables are replaced for one case and put back at the end of each pass, so no case
    // depends on the machine's settings or on the case before it.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SettingsStore::defaultDirectory(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace ashblade
