#pragma once
// Keeps a damaged file for inspection instead of overwriting it: renames it to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC), adding "-2", "-3", ... when that name
// is already taken, so earlier copies are never replaced.

#include <ctime>
#include <filesystem>
#include <string>

namespace ashblade {

/// Moves `file` aside as described above, using `when` for the time stamp.
/// Returns the new path, or an empty path with `error` set (naming both paths
/// and the reason) if the file could not be moved; it is then left in place.
std::filesystem::path moveFileAside(const std::filesystem::path& file, std::time_t when, std::string& error);

}  // namespace ashblade
