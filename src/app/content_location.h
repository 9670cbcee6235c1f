#pragma once
// Where the executable finds its content folder when `--content` does not say.

#include <filesystem>
#include <vector>

namespace ashblade {

/// The folders a content folder is looked for in, in order: the installed layout relative to the
/// executable (`<executableDir>/<installedRelative>`, e.g. bin/../share/ashblade), a `content`
/// folder beside the executable (an unpacked folder), then `builtIn` (the source tree the game
/// was built from, for runs from the build tree). An empty `executableDir` skips the first two.
std::vector<std::filesystem::path> contentCandidates(const std::filesystem::path& executableDir,
                                                     const std::filesystem::path& installedRelative,
                                                     const std::filesystem::path& builtIn);

/// The first candidate that holds a project.json; `builtIn` when none does, so that the load
/// fails with an error naming the folder the game was built with.
std::filesystem::path findContentDir(const std::filesystem::path& executableDir,
                                     const std::filesystem::path& installedRelative,
                                     const std::filesystem::path& builtIn);

/// The folder of the running executable; empty when it cannot be told.
std::filesystem::path executableDir();

}  // namespace ashblade
