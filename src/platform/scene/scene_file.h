#pragma once
// Reading a scene file: the engine's scene description (format "ashblade-scene") or a level made
// in the Tiled editor (.tmj), converted.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ashblade {

/// Reads and parses a scene file (or converts a Tiled map, .tmj); nullopt with `error` set when
/// unreadable or malformed. `contentDir` anchors the paths a map refers to.
std::optional<nlohmann::json> readSceneFile(const std::filesystem::path& path, const std::string& shownName,
                                            std::string& error, const std::filesystem::path& contentDir);

}  // namespace ashblade
