// Kills a process that is busy changing settings with SIGKILL at random
// moments and checks what it leaves on disk: always one complete state, and
// never one older than the store's one-second durability promise allows.
// The kill moments are drawn from windows measured on this machine, and the
// seed of the draw can be set (ASHBLADE_TEST_SEED) to repeat a failing run.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/settings/settings_file_format.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_test_support.h"
#include "support/test_seed.h"

namespace ashblade {
namespace {

using testing_support::readBytes;
using testing_support::ScratchDir;

constexpr int kRounds = 20;
constexpr std::int64_t kDurabilityNs = 1'000'000'000;  // a change handed off 1 s before the kill must be on disk

// What the child tells the parent through the pipe (one write each, so
// records never interleave or tear).
struct Report {
  enum Kind : std::int64_t { Ready = 1, HandedOff = 2 };
  std::int64_t kind = 0;
  std::int64_t counter = 0;  // Ready: the state it loaded (-1: inconsistent); HandedOff: the state handed off
  std::int64_t timeNs = 0;   // CLOCK_MONOTONIC, shared by both processes
  std::int64_t errors = 0;   // Ready: errors the store logged while opening the file
};

std::int64_t monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

std::vector<std::string> stateKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 47; ++i) keys.push_back("Key" + std::to_string(100 + i));
  return keys;
}

// The counter every key of `entries` holds, 0 for an empty state, or -1 when
// the keys disagree or some are missing (a torn state).
std::int64_t consistentCounter(const SettingsEntries& entries) {
  if (entries.empty()) return 0;
  if (entries.size() != stateKeys().size()) return -1;
  for (const auto& [key, value] : entries) {
    if (value != entries.front().second) return -1;
  }
  return entries.front().second;
}

void send(int fd, const Report& report) {
  if (::write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
}

// The child: plays a game loop that changes every key each frame, until killed.
[[noreturn]] void runChild(const std::filesystem::path& file, std::uint32_t intervalMs, int reportFd) {
  Log log;
  log.setEcho(false);
  SettingsStore store({file, intervalMs}, log);
  const auto keys = stateKeys();
  const std::int64_t loaded = consistentCounter(store.entries());
  send(reportFd, {Report::Ready, loaded, monotonicNs(), static_cast<std::int64_t>(log.count(LogLevel::Error))});

  std::uint64_t handedOff = store.snapshotsHandedOff();
  const std::int64_t giveUp = monotonicNs() + 60 * kDurabilityNs;  // never outlive a broken parent
  for (int counter = static_cast<int>(std::max<std::int64_t>(loaded, 0)) + 1; monotonicNs() < giveUp; ++counter) {
    for (const auto& key : keys) store.setInt(key, counter);
    store.tick();
    if (store.snapshotsHandedOff() != handedOff) {
      handedOff = store.snapshotsHandedOff();
      send(reportFd, {Report::HandedOff, counter, monotonicNs(), 0});
    }
    usleep(1000);  // one frame
  }
  _exit(3);
}

// Reads one record; false on end of file or after `timeoutMs` without data.
bool receive(int fd, Report& report, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  return ::read(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
}

// Kills and reaps the child if a failed assertion leaves the round early.
struct ChildGuard {
  pid_t pid = -1;
  int readFd = -1;
  ~ChildGuard() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (readFd >= 0) ::close(readFd);
  }
};

// Forks a child that plays the game loop on `file`; false when the pipe or the fork fails.
bool startChild(ChildGuard& child, const std::filesystem::path& file, std::uint32_t intervalMs) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  child.readFd = fds[0];
  child.pid = ::fork();
  if (child.pid < 0) return false;
  if (child.pid == 0) {
    ::close(fds[0]);
    runChild(file, intervalMs, fds[1]);
  }
  ::close(fds[1]);
  return true;
}

// How long a child on the default schedule takes, on this machine and under its present load,
// from opening the store to handing off its first state; -1 when it never does.
std::int64_t measureFirstHandOffMs(const std::filesystem::path& file) {
  ChildGuard child;
  if (!startChild(child, file, 250)) return -1;
  Report ready, report;
  if (!receive(child.readFd, ready, 30'000) || ready.kind != Report::Ready) return -1;
  while (receive(child.readFd, report, 30'000)) {
    if (report.kind == Report::HandedOff) return (report.timeNs - ready.timeNs) / 1'000'000;
  }
  return -1;
}

TEST(SettingsStoreKill, SigkillAtAnyMomentLeavesOneCompleteRecentState) {
  ScratchDir dir;
  const auto file = dir.path() / "settings.json";
  const unsigned seed = testing::testSeed(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);

  // Late kills come a second or more after the first hand-off, so that each of them checks the
  // durability promise; a loaded or instrumented machine gets correspondingly longer lives.
  const std::int64_t firstHandOffMs = measureFirstHandOffMs(dir.path() / "calibration.json");
  ASSERT_GE(firstHandOffMs, 0) << "the calibration child never handed off a state";
  const int longFrom = static_cast<int>(firstHandOffMs + kDurabilityNs / 1'000'000) + 50;
  SCOPED_TRACE("first hand-off after " + std::to_string(firstHandOffMs) + " ms");
  int roundsThatChecked = 0;  // rounds whose kill came more than a second after a hand-off

  std::int64_t onDisk = 0;  // the state the previous kill left
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Alternate the default schedule with none at all, which keeps a write
    // in flight nearly all the time; cycle through early, middle and late kills.
    const std::uint32_t intervalMs = round % 2 == 0 ? 250 : 0;
    const int phase = round % 4;
    std::uniform_int_distribution<int> life = phase < 2    ? std::uniform_int_distribution<int>(5, 300)
                                              : phase == 2 ? std::uniform_int_distribution<int>(300, longFrom)
                                                           : std::uniform_int_distribution<int>(longFrom, longFrom + 600);
    const int lifeMs = life(rng);

    ChildGuard child;
    ASSERT_TRUE(startChild(child, file, intervalMs)) << "cannot start the child";

    Report ready;
    ASSERT_TRUE(receive(child.readFd, ready, 30'000)) << "the child never opened the store";
    ASSERT_EQ(ready.kind, Report::Ready);
    EXPECT_EQ(ready.errors, 0) << "the file left by the last kill did not load cleanly";
    EXPECT_EQ(ready.counter, onDisk) << "the child loaded a different state than the file held";

    usleep(static_cast<useconds_t>(lifeMs) * 1000);
    const std::int64_t killedAt = monotonicNs();
    ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    child.pid = -1;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own, status " << status;

    std::int64_t mustHave = onDisk;  // the newest state handed off long enough before the kill
    Report report;
    while (receive(child.readFd, report, 5'000)) {
      if (report.kind == Report::HandedOff && report.timeNs <= killedAt - kDurabilityNs) {
        mustHave = std::max(mustHave, report.counter);
      }
    }
    if (mustHave > onDisk) ++roundsThatChecked;

    if (!std::filesystem::exists(file)) {
      EXPECT_EQ(mustHave, 0) << "no file although a state was handed off more than 1 s before the kill";
      continue;
    }
    SettingsEntries entries;
    std::string error;
    ASSERT_TRUE(decodeSettings(readBytes(file), entries, error)) << error;
    const std::int64_t counter = consistentCounter(entries);
    ASSERT_GT(counter, 0) << "torn or empty state on disk";
    EXPECT_GE(counter, mustHave) << "lost a state handed off more than 1 s before the kill (killed after " << lifeMs
                                 << " ms, interval " << intervalMs << " ms)";
    EXPECT_GE(counter, onDisk) << "the file went back to an older state";
    // The previous good copy is written by the same save, before the file it backs up: it too
    // is always one complete state, never newer than the current one.
    if (const auto previous = SettingsFiles::previousPathFor(file); std::filesystem::exists(previous)) {
      SettingsEntries older;
      ASSERT_TRUE(decodeSettings(readBytes(previous), older, error)) << error;
      const std::int64_t olderCounter = consistentCounter(older);
      EXPECT_GT(olderCounter, 0) << "torn or empty previous copy";
      EXPECT_LE(olderCounter, counter);
    }
    onDisk = counter;
  }

  EXPECT_GT(roundsThatChecked, 0) << "no kill came a second after a hand-off: the durability promise went unchecked";

  // The final state opens cleanly and no file was ever moved aside as damaged.
  Log log;
  log.setEcho(false);
  SettingsStore store({file, 250}, log);
  EXPECT_EQ(log.count(LogLevel::Error), 0u);
  EXPECT_EQ(consistentCounter(store.entries()), onDisk);
  for (const auto& name : dir.list()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

}  // namespace
}  // namespace ashblade
