// The ashblade executable as scripts and CI use it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

TEST(Runner, HeadlessRunDumpsTheDemoScene) {
  testing::TempDir dir;
  auto dump = dir / "out.json";
  auto r = testing::runGame("--headless --scene demo --frames 120 --save-dir " + dir.path().string() + " --dump-state " +
                 dump.string());
  // This must stop the test on failure, since a failed run may leave no dump to parse.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dump);
  nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["frame"], 120);
  EXPECT_EQ(state["scene"]["name"], "demo");
  // A set is enough because several objects may share a name and only presence matters.
  std::set<std::string> names;
  for (const auto& o : state["objects"]) names.insert(o["name"].get<std::string>());
  EXPECT_TRUE(names.count("Wheel"));
  EXPECT_TRUE(names.count("Spinner"));
  EXPECT_TRUE(names.count("Capsule"));
  EXPECT_FALSE(names.count("Flash"));  // destroyed one second in
}

TEST(Runner, MalformedSceneFileFailsNamingTheFile) {
  testing::TempDir dir;
  auto bad = dir / "broken.json";
  // The name is a number where a text is required, so the JSON is well formed and the fault lies
  // in its content. The temporary stream closes at the end of the statement, so the file is
  // complete before the game starts.
  std::ofstream(bad) << "{ \"format\": \"ashblade-scene\", \"objects\": [ {\"name\": 3} ] }";
  auto r = testing::runGame("--headless --save-dir " + dir.path().string() + " --scene " + bad.string());
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("broken.json"), std::string::npos) << r.output;
}

TEST(Runner, AReplayNamingAMissingObjectFailsNamingItsLine) {
  testing::TempDir dir;
  auto replay = dir / "replay.txt";
  std::ofstream(replay) << "ashblade-replay 1\n5 pointer-down No Such Button\n60 end\n";
  auto r = testing::runGame("--headless --scene demo --save-dir " + dir.path().string() + " --replay " + replay.string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(replay.string() + ":2: pointer-down \"No Such Button\""), std::string::npos) << r.output;
}

TEST(Runner, AMissingContentFolderIsReportedAsSuch) {
  auto r = testing::runGame("--headless --content /nonexistent/ashblade-content");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  // The whole output is compared, so nothing else may be printed, before or after the reason.
  EXPECT_EQ(r.output, "ashblade: --content: no folder at '/nonexistent/ashblade-content'\n");
}

TEST(Runner, BadArgumentsGiveAOneLineReason) {
  for (const char* args : {"--frames many", "--bogus", "--headless --scene nowhere"}) {
    auto r = testing::runGame(args);
    EXPECT_NE(r.exitCode, 0) << args;
    // Counting newlines checks both that a reason is given and that no usage text or second
    // message follows it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
  auto help = testing::runGame("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--replay"), std::string::npos);
}

}  // namespace
}  // namespace ashblade
