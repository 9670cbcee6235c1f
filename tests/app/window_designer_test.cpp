// The designer's tools in a real window under a virtual X screen: a scene saved while the game
// runs shows its change within a second (a bad save is reported and changes nothing), and F3
// shows the overlay with the collider outlines.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool xvfbInstalled() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Unsetting the two SDL variables keeps an inherited driver choice from replacing the real window.
// With -a, xvfb-run picks a free display number, so runs side by side do not collide, and timeout
// ends a run that hangs.
std::string windowCommand(const testing::TempDir& dir, const std::string& args) {
  return "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' " +
         std::string(ASHBLADE_BINARY) + " --save-dir " + (dir / "save").string() + " " + args;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that does not exist yet reads as an empty string, which lets callers poll for it.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The last complete record of a JSON Lines file that is being written; null when none yet.
nlohmann::json lastRecord(const fs::path& file) {
  std::string text = readFile(file);
  // Text after the last newline may be half written and is left out. With a, newline, b, newline,
  // c in the file, end is the newline after b and start is just past the one after a, so b is
  // parsed.
  std::size_t end = text.rfind('\n');
  if (end == std::string::npos) return nullptr;
  std::size_t start = text.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  // With exceptions off, a broken line gives a discarded value, which hasObject turns down just
  // like null.
  return nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
}

bool hasObject(const nlohmann::json& record, const std::string& name) {
  if (!record.is_object()) return false;
  for (const auto& o : record["objects"])
    if (o["name"] == name) return true;
  return false;
}

/// Waits up to `seconds` for `holds` to become true.
template <class F>
bool within(double seconds, F holds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last check after the deadline catches a condition that came true during the final sleep,
  // and gives holds at least one call even with zero seconds.
  return holds();
}

const char* kWindowScene = R"({"format": "ashblade-scene", "objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "Marker", "components": [{"type": "SpriteRenderer", "fields": {"color": "#ff0000"}}]}]})";
const char* kWindowSaved = R"({"format": "ashblade-scene", "objects": [
  {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
  {"name": "Marker", "position": [3, 1], "components": [{"type": "SpriteRenderer", "fields": {"color": "#ff0000"}}]},
  {"name": "Added"}]})";

TEST(WindowDesigner, ASceneSavedDuringAWindowedRunShowsItsChangeWithinASecond) {
  if (!xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  testing::TempDir dir;
  const fs::path scene = dir / "scene.json", lines = dir / "run.jsonl", log = dir / "out.txt";
  std::ofstream(scene) << kWindowScene;
  // The run is ended by the test once it has seen what it needs (SIGTERM, which SDL turns into a
  // quit), or after a minute.
  const fs::path pidFile = dir / "pid";
  // The shell writes its own process id and exec then puts timeout in its place under the same id,
  // so the signal sent by stop reaches timeout, which passes it on to the command it runs.
  std::ofstream(dir / "run.sh") << "echo $$ >" + pidFile.string() + "\nexec timeout -s TERM 60 " +
                                        windowCommand(dir, "--scene " + scene.string() +
                                                               " --dump-every 2 --dump-filter Marker,Added --dump-lines " +
                                                               lines.string()) +
                                        "\n";
  std::string cmd = "sh " + (dir / "run.sh").string() + " >" + log.string() + " 2>&1";
  std::thread game([cmd] { [[maybe_unused]] int status = std::system(cmd.c_str()); });
  // Each way out of the test from here on must call stop once: destroying a thread that is still
  // joinable ends the whole test program. An ASSERT before that call would return too early, so
  // the checks use EXPECT.
  auto stop = [&] {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    // A pid of 0 would signal the test's own process group. With no readable pid, join waits until
    // the 60 second limit ends the run.
    if (in >> pid && pid > 0) ::kill(pid, SIGTERM);
    game.join();
  };

  if (!within(60, [&] { return hasObject(lastRecord(lines), "Marker"); })) {
    stop();
    FAIL() << "the window did not start: " << readFile(log);
  }
  std::ofstream(scene) << kWindowSaved;
  EXPECT_TRUE(within(1.0, [&] { return hasObject(lastRecord(lines), "Added"); })) << "see " << log;
  nlohmann::json after = lastRecord(lines);
  for (const auto& o : after["objects"])
    if (o["name"] == "Marker") {
      EXPECT_FLOAT_EQ(o["position"][0].get<float>(), 3.0f);
    }

  // Valid JSON with a number as the name: the fault lies in the scene's content, not in its
  // syntax.
  std::ofstream(scene) << R"({"format": "ashblade-scene", "objects": [ {"name": 3} ]})";
  EXPECT_TRUE(within(2.0, [&] { return readFile(log).find("live reload: reload failed") != std::string::npos; }))
      << readFile(log);
  EXPECT_TRUE(hasObject(lastRecord(lines), "Added")) << "the running scene stays";
  stop();
  // Read after stop has joined the thread, so the log is complete.
  EXPECT_NE(readFile(log).find(scene.string()), std::string::npos) << "the fault names the file: " << readFile(log);
}

TEST(WindowDesigner, F3ShowsTheOverlayInTheWindow) {
  if (!xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
  testing::TempDir dir;
  // Both runs end at frame 20 and differ only in the F3 press at frame 5.
  std::ofstream(dir / "f3.txt") << "ashblade-replay 1\n5 key-down F3\n6 key-up F3\n20 end\n";
  std::ofstream(dir / "none.txt") << "ashblade-replay 1\n20 end\n";
  const std::string scene = "--scene " + testing::fixture("probes/three_colliders.json").string();
  for (const char* name : {"f3", "none"}) {
    std::string cmd = windowCommand(dir, scene + " --push-events " + (dir / (std::string(name) + ".txt")).string() +
                                             " --screenshot " + (dir / (std::string(name) + ".png")).string()) +
                      " >" + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(dir / "out.txt");
  }
  // Two missing pictures would both read as empty strings and fail here too.
  EXPECT_NE(readFile(dir / "f3.png"), readFile(dir / "none.png"));
}

}  // namespace
}  // namespace ashblade
