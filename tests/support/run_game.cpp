/*
 * Runs a shell command through a pipe and reads its output to the end before collecting the exit
 * status.
 */
#include "support/run_game.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "support/test_runtime.h"

namespace ashblade::testing {

GameRun runGame(const std::string& args, const std::string& environment) {
  // Static, so all runs in one test process share this folder.
  static TempDir home;
  std::string cmd = "env " + environment + " XDG_DATA_HOME=" + home.path().string() + " " +
                    std::string(ASHBLADE_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 512> buf{};
  while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  int status = pipe ? pclose(pipe) : -1;
  // -1 means popen failed or the shell didn't exit normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace ashblade::testing
