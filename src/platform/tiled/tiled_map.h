#pragma once
// Level maps made with the Tiled editor (JSON map format, .tmj) turned into scene descriptions.
// Conventions for level designers are in docs/levels.md. In short:
//  - one tile is one world unit; the map's bottom-left corner is the world origin;
//  - tile layers are drawn as sprites from their tilesets; tiles marked solid (tile property
//    "solid", or layer property "solid") become merged box colliders on the "Ground" layer;
//  - each object of an object layer places a template ("type" names it: "coin" is
//    templates/coin.json), and its custom properties set component fields by name
//    ("Keys.KeysCheast" = 3); object properties refer to other objects of the map.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashblade {

/// A file a conversion read (the map, its tilesets, the templates it sized objects by) and a hash
/// of its bytes, so that a kept conversion can tell when it is out of date.
struct TiledFileRead {
  std::filesystem::path path;
  std::size_t hash = 0;
};

/// The hash TiledFileRead keeps of a file's bytes.
std::size_t tiledFileHash(const std::string& bytes);

struct TiledConversion {
  /// The scene description, in the scene file format.
  nlohmann::json scene;
  /// Every file read to make it, the map first.
  std::vector<TiledFileRead> filesRead;
};

/// Converts a map file. `contentDir` is the content folder that template and image paths are made
/// relative to. On failure returns nullopt with `error` naming the map, the object and the
/// property at fault.
std::optional<TiledConversion> convertTiledMap(const std::filesystem::path& mapFile,
                                               const std::filesystem::path& contentDir, std::string& error);

}  // namespace ashblade
