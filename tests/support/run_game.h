#pragma once
// Runs the ashblade executable with arguments and collects its exit code and output (stdout and
// stderr together); runs that name no save folder get a private one, never the user's.

#include <string>

namespace ashblade::testing {

struct GameRun {
  int exitCode;
  std::string output;
};

/// `environment`: extra VAR=VALUE settings for the run, separated by spaces (empty: none).
GameRun runGame(const std::string& args, const std::string& environment = "");

}  // namespace ashblade::testing
