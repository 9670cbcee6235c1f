#pragma once
// A path as the settings store's messages show it: in single quotes.

#include <filesystem>
#include <string>

namespace ashblade {

inline std::string quotedPath(const std::filesystem::path& path) {
  return std::string("'").append(path.string()).append("'");
}

}  // namespace ashblade
