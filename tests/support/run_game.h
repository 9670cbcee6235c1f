#pragma once
// Runs the ashblade executable with arguments and collects its exit code and output (stdout and
// stderr together); runs that name no save folder get a private one, never the user's.

#include <string>

namespace ashblade::testing {

struct GameRun {
  int exitCode;
  std::string output;
};

GameRun runGame(const std::string& args);

}  // namespace ashblade::testing
