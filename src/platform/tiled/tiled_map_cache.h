#pragma once
// Converted Tiled maps kept for the next load of the same level. A conversion is used again only
// while every file it read (the map, its tilesets, the templates it sized objects by) still holds
// the same bytes, so a map changed on disk (live reload, a level designer's edit) is converted
// anew, and a map that has gone bad gives its error again. Safe to use from several threads.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/tiled/tiled_map.h"

namespace ashblade {

class TiledMapCache {
 public:
  /// The scene description of `mapFile` (see convertTiledMap), kept or converted now; nullptr
  /// with `error` set when the map cannot be converted.
  std::shared_ptr<const nlohmann::json> convert(const std::filesystem::path& mapFile,
                                                const std::filesystem::path& contentDir, std::string& error);

 private:
  struct Kept {
    std::shared_ptr<const nlohmann::json> scene;
    std::vector<TiledFileRead> filesRead;
  };
  static bool unchanged(const Kept& kept);

  std::mutex mutex_;
  std::unordered_map<std::string, Kept> kept_;  // by map file and content folder
};

}  // namespace ashblade
