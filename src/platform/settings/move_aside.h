#pragma once
// Keeps a damaged file for inspection instead of overwriting it: renames it to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC), adding "-2", "-3", ... when copies with
// that time stamp exist, so earlier copies are never replaced.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace ashblade {

/// Moves `file` aside as described above, using `when` for the time stamp.
/// Returns the new path, or an empty path with `error` set (naming both paths
/// and the reason) if the file could not be moved; it is then left in place.
std::filesystem::path moveFileAside(const std::filesystem::path& file, std::time_t when, std::string& error);

/// Deletes all but the newest `keep` copies moveFileAside made of `file` (newest by the time
/// stamp in their names, then by their counter), so that a file damaged again and again cannot
/// fill the folder. Returns the copies deleted.
std::vector<std::filesystem::path> pruneMovedAside(const std::filesystem::path& file, std::size_t keep);

}  // namespace ashblade
