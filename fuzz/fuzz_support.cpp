/*
 * Builds, once per process, a temporary folder of links to the content's entries plus a real fuzz/
 * directory, and sets up runtimes on it. Writing an input and making a runtime both go through
 * contentMirror(), so whichever comes first creates the folder. Inputs therefore land in the same
 * tree that the runtime is given as its content folder.
 */
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "game/game_types.h"
#include "platform/engine.h"

namespace ashblade::fuzz {

namespace {
std::filesystem::path makeMirror() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ashblade-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  const std::filesystem::path mirror = pattern;
  for (const auto& entry : std::filesystem::directory_iterator(ASHBLADE_CONTENT_DIR))
    std::filesystem::create_symlink(entry.path(), mirror / entry.path().filename());
  std::filesystem::create_directory(mirror / "fuzz");
  // Static because a handler without captures can reach no local; built before atexit registers
  // the handler, it is destroyed only after that has run.
  static const std::filesystem::path removeAtExit = mirror;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(removeAtExit, ec);
  });
  return mirror;
}
}  // namespace

const std::filesystem::path& contentMirror() {
  static const std::filesystem::path mirror = makeMirror();
  return mirror;
}

std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path path = contentMirror() / "fuzz" / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

std::unique_ptr<Runtime> makeRuntime() {
  RuntimeDef def;
  def.contentDir = contentMirror();
  def.memoryStore = true;
  def.headless = true;
  auto runtime = std::make_unique<Runtime>(def);
  runtime->log().setEcho(false);
  installEngine(*runtime, EngineOptions{true});
  registerGameTypes(*runtime);
  return runtime;
}

}  // namespace ashblade::fuzz
