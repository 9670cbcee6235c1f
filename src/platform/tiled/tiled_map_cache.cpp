/*
 * Hands out a kept scene only after re-reading and hashing the files it was made from; if one
 * differs or cannot be read, the map is converted again and the entry replaced or, on failure,
 * dropped.
 */
#include "platform/tiled/tiled_map_cache.h"

#include "platform/core/content_json.h"

namespace ashblade {

bool TiledMapCache::unchanged(const Kept& kept) {
  for (const TiledFileRead& file : kept.filesRead) {
    std::string error;
    auto bytes = readContentFile(file.path, file.path.string(), error);
    if (!bytes || tiledFileHash(*bytes) != file.hash) return false;
  }
  return true;
}

std::shared_ptr<const nlohmann::json> TiledMapCache::convert(const std::filesystem::path& mapFile,
                                                             const std::filesystem::path& contentDir,
                                                             std::string& error) {
  // The newline keeps the two paths apart, so different pairs do not join into one key.
  const std::string key = mapFile.string() + '\n' + contentDir.string();
  {
    std::lock_guard lock(mutex_);
    if (auto it = kept_.find(key); it != kept_.end() && unchanged(it->second)) return it->second.scene;
  }
  // Converted without the lock: two threads may convert the same map, and the later store stays.
  auto converted = convertTiledMap(mapFile, contentDir, error);
  std::lock_guard lock(mutex_);
  if (!converted) {
    kept_.erase(key);
    return nullptr;
  }
  auto scene = std::make_shared<const nlohmann::json>(std::move(converted->scene));
  kept_[key] = Kept{scene, std::move(converted->filesRead)};
  return scene;
}

}  // namespace ashblade
