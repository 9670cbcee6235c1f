/*
 * Works out which folder the game loads its content from. executableDir gives the folder the
 * search can start at, contentCandidates turns such a folder into an ordered list, and
 * findContentDir returns the first entry holding a project.json. With no match the built-in folder
 * comes back, so a caller gets a path to try in either case.
 */
#include "app/content_location.h"

#include <SDL.h>

#include <system_error>

namespace ashblade {

std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& executableDir,
                                                     const std::filesystem::path& installedRelative,
                                                     const std::filesystem::path& builtIn) {
  std::vector<std::filesystem::path> out;
  if (!executableDir.empty()) {
    if (!installedRelative.empty()) out.push_back((executableDir / installedRelative).lexically_normal());
    out.push_back((executableDir / "content").lexically_normal());
  }
  out.push_back(builtIn);
  return out;
}

std::filesystem::path findContentDir(const std::filesystem::path& executableDir,
                                     const std::filesystem::path& installedRelative,
                                     const std::filesystem::path& builtIn) {
  for (const auto& dir : contentCandidates(executableDir, installedRelative, builtIn)) {
    // The error_code overload keeps a missing or unreadable folder from throwing; it then simply
    // counts as no match.
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / "project.json", ec)) return dir;
  }
  return builtIn;
}

std::filesystem::path executableDir() {
  // SDL resolves the real path of the running executable on every platform it supports.
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

}  // namespace ashblade
