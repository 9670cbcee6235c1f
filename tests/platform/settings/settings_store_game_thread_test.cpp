// The settings store without a writer thread (the browser build): writes happen on the game
// thread, at the tick() or flush() that hands them off, with the same batching and retries.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/settings/settings_file_format.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_test_support.h"

namespace ashblade {
namespace {

using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeBytes;

class GameThreadStoreTest : public ::testing::Test {
 protected:
  GameThreadStoreTest() { log.setEcho(false); }

  SettingsStoreDef def(std::uint32_t intervalMs) {
    SettingsStoreDef d{file, intervalMs};
    d.writerThread = false;
    d.afterWrite = [this] {
      ++persisted;
      EXPECT_EQ(std::this_thread::get_id(), gameThread);
    };
    return d;
  }

  int onDisk(const char* key) const {
    SettingsEntries entries;
    std::string error;
    EXPECT_TRUE(decodeSettings(readBytes(file), entries, error)) << error;
    for (const auto& [k, v] : entries)
      if (k == key) return v;
    ADD_FAILURE() << key << " is not on disk";
    return 0;
  }

  int errors() const {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == LogLevel::Error;
    return n;
  }

  ScratchDir dir;
  std::filesystem::path file = dir.path() / "save" / "settings.json";
  Log log;
  int persisted = 0;
  const std::thread::id gameThread = std::this_thread::get_id();
};

TEST_F(GameThreadStoreTest, TickWritesAtOnceAndBatchesChangesWithinTheInterval) {
  SettingsStore store(def(60'000), log);
  store.setInt("Coins", 5);
  store.tick();  // the first change goes out at once
  EXPECT_EQ(store.diskWrites(), 1u);
  EXPECT_EQ(persisted, 1);
  EXPECT_EQ(onDisk("Coins"), 5);

  store.setInt("Coins", 6);
  store.setInt("Helmet", 1);
  for (int i = 0; i < 5; ++i) store.tick();  // within the interval: kept in memory
  EXPECT_EQ(store.diskWrites(), 1u);
  EXPECT_EQ(onDisk("Coins"), 5);

  EXPECT_TRUE(store.flush());  // the page is hidden: written now, both changes in one write
  EXPECT_EQ(store.diskWrites(), 2u);
  EXPECT_EQ(persisted, 2);
  EXPECT_EQ(onDisk("Coins"), 6);
  EXPECT_EQ(onDisk("Helmet"), 1);
  EXPECT_TRUE(store.flush());  // nothing new: no write
  EXPECT_EQ(store.diskWrites(), 2u);
}

TEST_F(GameThreadStoreTest, ClosingWritesWhatIsUnsavedAndTheNextStoreReadsIt) {
  {
    SettingsStore store(def(60'000), log);
    store.setInt("Coins", 1);
    store.tick();
    store.setInt("Coins", 42);
  }
  EXPECT_EQ(onDisk("Coins"), 42);
  SettingsStore again(def(60'000), log);
  EXPECT_EQ(again.getInt("Coins"), 42);
  EXPECT_EQ(errors(), 0);
}

TEST_F(GameThreadStoreTest, AFailedWriteIsReportedOnceAndRetriedAfterTheDelay) {
  // A file where the save folder should be: every write fails until it is gone.
  writeBytes(dir.path() / "save", "in the way");
  SettingsStore store(def(0), log);
  const int errorsAtOpen = errors();
  store.setInt("Coins", 7);
  store.tick();
  EXPECT_FALSE(store.flush());  // fails without waiting for anyone
  for (int i = 0; i < 3; ++i) store.tick();
  EXPECT_EQ(store.diskWrites(), 0u);
  EXPECT_EQ(persisted, 0);
  EXPECT_EQ(errors() - errorsAtOpen, 1);  // one line for the same failure

  std::filesystem::remove(dir.path() / "save");
  store.tick();  // before the retry delay: nothing yet
  EXPECT_EQ(store.diskWrites(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  store.tick();
  EXPECT_EQ(store.diskWrites(), 1u);
  EXPECT_EQ(persisted, 1);
  EXPECT_EQ(onDisk("Coins"), 7);
}

}  // namespace
}  // namespace ashblade
