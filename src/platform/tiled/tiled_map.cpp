/*
 * Turns a Tiled map into scene JSON. convertTiledMap() reads the map and hands it to
 * Converter::run(), which checks the header, loads the tilesets, names the objects and then walks
 * the layers, appending what they hold to one flat list. Order matters: tilesets must be sorted
 * before a tile id is looked up, and names settled before a property can refer to an object.
 * Problems met on the way are thrown as Failure and turned into the caller's error text at the
 * top. Files read are recorded with a hash through a thread-local pointer and returned with the
 * scene.
 */
#include "platform/tiled/tiled_map.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>

#include "platform/core/content_json.h"

namespace ashblade {

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kFlipH = 0x80000000u;
constexpr std::uint32_t kFlipV = 0x40000000u;
constexpr std::uint32_t kFlipD = 0x20000000u;
// Tiled keeps a tile's flips in the top three bits of its id, so they must come off before a
// tileset lookup: 0x80000005 is tile 5 flipped horizontally.
constexpr std::uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD);

// Carries a finished message up to convertTiledMap(), which puts the map's path in front. It is
// not a JSON library exception, so within() lets it pass unchanged.
struct Failure {
  std::string message;
};

/// Runs `body`; a JSON library fault inside it (a value of a type the code above did not
/// foresee) becomes a Failure naming `where`, so that no error leaves the map without its place.
template <class F>
void within(const std::string& where, F&& body) {
  try {
    body();
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    // "[json.exception.type_error.302] type must be string, but is number": keep the reason.
    if (what.rfind("[json.exception.", 0) == 0)
      if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    // With nested calls the innermost place wins: once the exception has become a Failure, the
    // outer within() no longer catches it.
    throw Failure{where + ": unexpected value: " + what};
  }
}

/// How an error names a layer: by its name, or by its place in the map when it has none.
std::string layerLabel(const char* kind, const std::string& name, int position) {
  return name.empty() ? std::string(kind) + " " + std::to_string(position) + " (unnamed)"
                      : std::string(kind) + " \"" + name + "\"";
}

// The files the conversion running on this thread has read (convertTiledMap sets it).
thread_local std::vector<TiledFileRead>* tFilesRead = nullptr;

std::optional<Json> readJson(const fs::path& file, std::string& error) {
  std::string shown = file.filename().string();
  std::optional<Json> doc;
  if (auto text = readContentFile(file, shown, error)) {
    // Recorded before parsing, so a file that was read but does not parse is listed too.
    // templateRootHas() carries on after such a file, and the result then still depends on it.
    if (tFilesRead) tFilesRead->push_back({file, tiledFileHash(*text)});
    doc = parseContentJson(*text, shown, error);
  }
  // The caller names the file; keep only what is wrong with it.
  if (!doc && error.rfind(shown + ": ", 0) == 0) error.erase(0, shown.size() + 2);
  return doc;
}

// Typed members of Tiled's JSON, each with the type Tiled writes and a range that keeps the
// arithmetic below in bounds; a fault names the owner and the key.
const Json* member(const Json& owner, const char* key, const std::string& where) {
  // nullptr means that the key is absent. A key holding null gives a pointer to a null value
  // instead, which the typed readers below refuse rather than replace by their fallback. The
  // pointer leads into `owner`, which must outlive it.
  if (!owner.is_object()) throw Failure{where + ": expected an object, got " + describeJson(owner)};
  auto it = owner.find(key);
  return it == owner.end() ? nullptr : &*it;
}

long long wholeOf(const Json& owner, const char* key, long long fallback, long long lowest, long long highest,
                  const std::string& where) {
  // The library keeps non-negative numbers as unsigned and negative ones as signed, so each kind
  // is read its own way. The unsigned one is compared before the cast: 18446744073709551615 would
  // otherwise turn into -1. `highest` must not be negative, because it is converted to unsigned
  // for that comparison. A number written as 3.0 is a float to the library and is refused. The
  // fallback is returned without a range check.
  const Json* v = member(owner, key, where);
  if (!v) return fallback;
  long long n = 0;
  if (v->is_number_unsigned() && v->get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)) {
    n = static_cast<long long>(v->get<std::uint64_t>());
  } else if (v->is_number_integer() && !v->is_number_unsigned()) {
    n = v->get<long long>();
  } else {
    throw Failure{where + ": \"" + key + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                  std::to_string(highest) + ", got " + describeJson(*v)};
  }
  if (n < lowest || n > highest)
    throw Failure{where + ": \"" + key + "\" must be a whole number from " + std::to_string(lowest) + " to " +
                  std::to_string(highest) + ", got " + describeJson(*v)};
  return n;
}

int intOf(const Json& owner, const char* key, int fallback, int lowest, int highest, const std::string& where) {
  // Both bounds are ints, so a value that passed wholeOf() fits and the cast loses nothing.
  return static_cast<int>(wholeOf(owner, key, fallback, lowest, highest, where));
}

double numberOf(const Json& owner, const char* key, double fallback, const std::string& where) {
  const Json* v = member(owner, key, where);
  if (!v) return fallback;
  if (!v->is_number()) throw Failure{where + ": \"" + key + "\" must be a number, got " + describeJson(*v)};
  return v->get<double>();  // content numbers are within float range (checked while reading)
}

std::string textOf(const Json& owner, const char* key, const std::string& fallback, const std::string& where) {
  const Json* v = member(owner, key, where);
  if (!v) return fallback;
  if (!v->is_string()) throw Failure{where + ": \"" + key + "\" must be a text, got " + describeJson(*v)};
  return v->get<std::string>();
}

bool flagOf(const Json& owner, const char* key, bool fallback, const std::string& where) {
  const Json* v = member(owner, key, where);
  if (!v) return fallback;
  if (!v->is_boolean()) throw Failure{where + ": \"" + key + "\" must be true or false, got " + describeJson(*v)};
  return v->get<bool>();
}

const Json& listOf(const Json& owner, const char* key, const std::string& where) {
  // A static empty list lets callers loop over an absent key without a special case, and stays
  // valid after the return. Otherwise the reference leads into `owner`, so the caller must keep
  // that alive while looping.
  static const Json kEmpty = Json::array();
  const Json* v = member(owner, key, where);
  if (!v) return kEmpty;
  if (!v->is_array()) throw Failure{where + ": \"" + key + "\" must be a list, got " + describeJson(*v)};
  return *v;
}

// Map sides and tile sizes far beyond any real level, small enough that no product overflows.
constexpr int kMaxMapSide = 100000;
// Limited apart from the sides, because two sides of 100000 each pass their own check but make
// 10,000,000,000 cells.
constexpr long long kMaxMapCells = 4'000'000;
constexpr int kMaxTilePixels = 4096;
// Keeps the source rectangle within int: in a one-column tileset the last tile, 65535, with tiles
// and spacing of 4096 pixels and an equal margin, starts at 4096 + 65535 * 8192 = 536866816.
constexpr int kMaxTilesetTiles = 65536;
// Tiles that become scene objects; the scene could not hold more anyway.
constexpr std::size_t kMaxPlacedTiles = 100000;

/// Whether a file is there; a name the system cannot look up (too long, say) is not.
bool fileExists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

std::string relativeTo(const fs::path& file, const fs::path& contentDir) {
  std::error_code ec;
  // weakly_canonical() resolves links and ".." and accepts a path whose last parts do not exist,
  // so a missing image still gets a content path. With content in /c, the file
  // /c/maps/../img/a.png becomes img/a.png. A file outside the content folder, or one that cannot
  // be resolved, keeps the path it came with.
  fs::path rel = fs::relative(fs::weakly_canonical(file, ec), fs::weakly_canonical(contentDir, ec), ec);
  if (ec || rel.empty() || *rel.begin() == "..") return file.string();
  return rel.generic_string();
}

struct Tileset {
  // Tile ids in the layers are counted from here: with firstGid 101, id 105 is this tileset's own
  // tile 4.
  std::uint32_t firstGid = 0;
  std::string image;  // content-relative
  // columns is a divisor, so readTileset() keeps it at 1 or more. A count of 0 means that the
  // tileset gave none, and tileLayer() then uses kMaxTilesetTiles as the limit.
  int tileWidth = 0, tileHeight = 0, columns = 1, count = 0, margin = 0, spacing = 0;
  std::set<int> solid;  // tile ids marked solid
};

// Tiled properties are a list of {name, type, value}; turns one into a scene JSON value.
class PropertyReader {
 public:
  PropertyReader(const fs::path& mapDir, const fs::path& contentDir) : mapDir_(mapDir), contentDir_(contentDir) {}

  Json value(const Json& p) const {
    const std::string name = textOf(p, "name", "", "property");
    const std::string where = "property \"" + name + "\"";
    std::string type = textOf(p, "type", "string", where);
    const Json* found = member(p, "value", where);
    const Json v = found ? *found : Json();
    // The path is taken from the map's folder. An empty one becomes null; joined to the folder it
    // would name the folder itself.
    if (type == "file") return v.is_string() && !v.get<std::string>().empty()
                                   ? Json(relativeTo(mapDir_ / v.get<std::string>(), contentDir_))
                                   : Json(nullptr);
    if (type == "color") {
      // Tiled writes #AARRGGBB (or #RRGGBB); the scene format wants #RRGGBBAA.
      std::string s = v.is_string() ? v.get<std::string>() : "";
      // "#80ff0000" becomes "#ff000080": the alpha digits move from the front to the end. Shorter
      // texts pass unchanged, as #RRGGBB needs no reordering.
      if (s.size() == 9) return "#" + s.substr(3) + s.substr(1, 2);
      return s;
    }
    if (type == "string" && v.is_string()) {
      const std::string s = v.get<std::string>();
      // Lists and vectors are written as JSON text: ["Sword", "PlayerFire"], [0, 2].
      if (!s.empty() && (s.front() == '[' || s.front() == '{')) {
        // The first character alone decides: a text such as "[draft]" is taken for a list and
        // reported as an error, not kept as plain text.
        std::string error;
        auto parsed = parseContentJson(s, where, error);
        if (!parsed) throw Failure{error + " (in " + describeJson(Json(s)) + ")"};
        return *parsed;
      }
    }
    // Numbers, booleans and object ids keep their JSON type; a property without a value gives
    // null.
    return v;
  }

 private:
  fs::path mapDir_;
  fs::path contentDir_;
};

Tileset readTileset(const Json& ref, const fs::path& mapDir, const fs::path& contentDir) {
  Tileset ts;
  // Capped at kGidMask, since a larger start would reach into the flip bits.
  ts.firstGid = static_cast<std::uint32_t>(wholeOf(ref, "firstgid", 1, 1, kGidMask, "tileset"));
  Json def = ref;
  fs::path base = mapDir;
  // A map either embeds the whole tileset or names a file holding it. In the second case the
  // file's content replaces the entry, and only firstgid, read above, is kept from the map,
  // because each map numbers its tilesets itself.
  if (member(ref, "source", "tileset")) {
    fs::path file = mapDir / textOf(ref, "source", "", "tileset");
    std::string error;
    auto doc = readJson(file, error);
    if (!doc) throw Failure{"tileset " + file.string() + ": " + error};
    def = std::move(*doc);
    // An image named in an external tileset is relative to that tileset's file, not to the map.
    base = file.parent_path();
  }
  // An external file may hold something other than an object. The label then falls back to "?" and
  // the member() call below reports the real type.
  std::string where = "tileset \"" + (def.is_object() ? textOf(def, "name", "?", "tileset") : std::string("?")) + "\"";
  const Json* image = member(def, "image", where);
  if (!image || !image->is_string())
    throw Failure{where + " has no image (only single-image tilesets are supported)"};
  ts.image = relativeTo(base / image->get<std::string>(), contentDir);
  ts.tileWidth = intOf(def, "tilewidth", 0, 0, kMaxTilePixels, where);
  ts.tileHeight = intOf(def, "tileheight", 0, 0, kMaxTilePixels, where);
  ts.columns = std::max(1, intOf(def, "columns", 1, 0, kMaxTilesetTiles, where));
  ts.count = intOf(def, "tilecount", 0, 0, kMaxTilesetTiles, where);
  ts.margin = intOf(def, "margin", 0, 0, kMaxTilePixels, where);
  ts.spacing = intOf(def, "spacing", 0, 0, kMaxTilePixels, where);
  for (const Json& t : listOf(def, "tiles", where)) {
    // An entry without an id gets -1, which no cell can match, because local ids start at 0.
    const int id = intOf(t, "id", -1, -1, kMaxTilesetTiles, where + ": tile");
    const std::string tileWhere = where + ": tile " + std::to_string(id);
    for (const Json& p : listOf(t, "properties", tileWhere))
      if (textOf(p, "name", "", tileWhere) == "solid" && flagOf(p, "value", false, tileWhere + ": property \"solid\""))
        ts.solid.insert(id);
  }
  return ts;
}

struct Converter {
  fs::path mapFile, mapDir, contentDir;
  Json map;
  std::vector<Tileset> tilesets;
  // tileW and tileH divide pixel coordinates, so run() raises a 0 from the map to 1.
  int width = 0, height = 0, tileW = 1, tileH = 1;
  std::map<int, std::string> namesById;  // Tiled object id -> scene object name
  Json objects = Json::array();
  // Counted over all tile layers together, so the limit holds for the map and not for one layer.
  std::size_t placedTiles = 0;

  const Tileset* tilesetFor(std::uint32_t gid) const {
    // Needs the tilesets in ascending firstGid order, since the last match wins: with starts 1 and
    // 101, id 100 belongs to the first and 101 to the second. Null means that the id lies below
    // the lowest start. The upper end is not checked here; tileLayer() compares the local id with
    // the tile count.
    const Tileset* found = nullptr;
    for (const auto& ts : tilesets)
      if (gid >= ts.firstGid) found = &ts;
    return found;
  }

  // Tiled pixel coordinates (y down from the top) to world units (y up from the bottom).
  std::pair<float, float> toWorld(double px, double py) const {
    // On a map 10 tiles high with 16-pixel tiles, the pixel (24, 152) becomes (1.5, 0.5): 24 / 16,
    // and (160 - 152) / 16.
    const double mapHeight = static_cast<double>(height) * tileH;
    return {static_cast<float>(px / tileW), static_cast<float>((mapHeight - py) / tileH)};
  }

  static const Json& propertyList(const Json& owner, const std::string& where) {
    return listOf(owner, "properties", where);
  }

  static std::optional<Json> property(const Json& owner, const std::string& name, const std::string& where) {
    // The first property of that name wins. An absent property gives nullopt, while one without a
    // value gives a null Json, so that typedProperty() reports the latter instead of using its
    // fallback.
    for (const Json& p : propertyList(owner, where))
      if (textOf(p, "name", "", where + ": property") == name) {
        const Json* v = member(p, "value", where);
        return v ? *v : Json();
      }
    return std::nullopt;
  }

  template <class T>
  static T typedProperty(const Json& owner, const std::string& name, T fallback, const std::string& where) {
    auto v = property(owner, name, where);
    if (!v) return fallback;
    const std::string at = where + ": property \"" + name + "\"";
    if constexpr (std::is_same_v<T, bool>) {
      if (!v->is_boolean()) throw Failure{at + " must be true or false, got " + describeJson(*v)};
      return v->template get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
      // The last test is not redundant: get<long long>() turns 18446744073709551615 into -1, which
      // passes the two tests before it, so large unsigned values are compared as unsigned.
      if (!v->is_number_integer() || v->template get<long long>() < std::numeric_limits<int>::min() ||
          v->template get<long long>() > std::numeric_limits<int>::max() ||
          (v->is_number_unsigned() && v->template get<std::uint64_t>() > std::numeric_limits<int>::max()))
        throw Failure{at + " must be a whole number, got " + describeJson(*v)};
      return static_cast<int>(v->template get<long long>());
    } else {
      // An empty text is an error here, not a request for the fallback; only a property that is
      // absent gives that.
      if (!v->is_string() || v->template get<std::string>().empty())
        throw Failure{at + " must be a text, got " + describeJson(*v)};
      return v->template get<std::string>();
    }
  }

  void tileLayer(const Json& layer, int index, int position) {
    // `index` counts tile layers alone and feeds the default name and sorting order; `position`
    // counts layers of all types and serves only to name this one in errors. The method first
    // makes a child object for each filled cell while noting the solid ones, then covers those
    // with box colliders.
    const std::string given = textOf(layer, "name", "", "tile layer " + std::to_string(position));
    const std::string where = layerLabel("tile layer", given, position);
    std::string name = given.empty() ? "Tiles " + std::to_string(index) : given;
    const Json* data = member(layer, "data", where);
    // Tiled writes encoded or compressed layer data as one string, so a list means plain tile ids.
    if (!data || !data->is_array()) throw Failure{where + ": only uncompressed CSV/array data is supported"};
    int lw = intOf(layer, "width", width, 0, kMaxMapSide, where), lh = intOf(layer, "height", height, 0, kMaxMapSide, where);
    const long long cells = static_cast<long long>(lw) * lh;
    if (cells > kMaxMapCells) throw Failure{where + ": " + std::to_string(lw) + " x " + std::to_string(lh) + " tiles is too large"};
    // Both loops below index by row * lw + col with no further bounds check, so the list must hold
    // exactly lw * lh cells.
    if (static_cast<long long>(data->size()) != cells) throw Failure{where + ": data does not match its size"};
    bool layerSolid = typedProperty<bool>(layer, "solid", false, where);
    // Without the property the first tile layer gets -100, the second -99 and so on.
    int order = typedProperty<int>(layer, "sortingOrder", -100 + index, where);
    std::string physicsLayer = typedProperty<std::string>(layer, "physicsLayer", "Ground", where);
    std::string tag = typedProperty<std::string>(layer, "tag", "Ground", where);
    float offsetX = static_cast<float>(numberOf(layer, "offsetx", 0.0, where) / tileW);
    // Negated because Tiled's y grows downwards: an offsety of 8 with 16-pixel tiles moves the
    // layer by -0.5 units.
    float offsetY = static_cast<float>(-numberOf(layer, "offsety", 0.0, where) / tileH);

    Json tiles = Json::array();
    // One char per cell rather than std::vector<bool>, because `at` below returns a reference to
    // an element.
    std::vector<char> solid(static_cast<std::size_t>(cells), 0);
    for (int row = 0; row < lh; ++row) {
      for (int col = 0; col < lw; ++col) {
        const Json& cell = (*data)[static_cast<std::size_t>(row) * static_cast<std::size_t>(lw) + static_cast<std::size_t>(col)];
        if (!cell.is_number_unsigned() || cell.get<std::uint64_t>() > 0xffffffffull)
          throw Failure{where + ": tile at column " + std::to_string(col) + ", row " + std::to_string(row) +
                        " must be a tile id (a whole number from 0 to 4294967295), got " + describeJson(cell)};
        std::uint32_t raw = static_cast<std::uint32_t>(cell.get<std::uint64_t>());
        std::uint32_t gid = raw & kGidMask;
        // Id 0 is an empty cell; it makes no object and does not count towards the tile limit.
        if (gid == 0) continue;
        const Tileset* ts = tilesetFor(gid);
        if (!ts) throw Failure{where + ": tile " + std::to_string(gid) + " belongs to no tileset"};
        // Cannot wrap below zero: tilesetFor() returns only a tileset whose firstGid is at most
        // gid.
        const std::uint32_t local = gid - ts->firstGid;
        // Catches ids in the gap after a tileset: with firstGid 1 and 50 tiles, id 60 gives local
        // 59 and is refused, unless another tileset starts at 60 or lower.
        if (local >= static_cast<std::uint32_t>(ts->count > 0 ? ts->count : kMaxTilesetTiles))
          throw Failure{where + ": tile " + std::to_string(gid) + " is not in its tileset (it has " +
                        std::to_string(ts->count) + " tiles)"};
        if (++placedTiles > kMaxPlacedTiles)
          throw Failure{where + ": the map has more than " + std::to_string(kMaxPlacedTiles) + " tiles"};
        int id = static_cast<int>(local);
        // With 8 columns, margin 1, spacing 2 and 16-pixel tiles, tile 10 sits in column 2, row 1
        // of the image: sx = 1 + 2 * 18 = 37 and sy = 1 + 1 * 18 = 19.
        int sx = ts->margin + (id % ts->columns) * (ts->tileWidth + ts->spacing);
        int sy = ts->margin + (id / ts->columns) * (ts->tileHeight + ts->spacing);
        // The centre of the cell. On a map 10 tiles high, row 0 lies at y 9.5 and row 9 at 0.5.
        // `height` is the map's and not the layer's, so a shorter layer hangs from the top edge.
        float x = col + 0.5f + offsetX, y = static_cast<float>(height - row) - 0.5f + offsetY;
        tiles.push_back({{"name", std::to_string(col) + "," + std::to_string(row)},
                         {"position", {x, y}},
                         {"components",
                          {{{"type", "SpriteRenderer"},
                            {"fields",
                             {{"image", ts->image},
                              {"source", {sx, sy, ts->tileWidth, ts->tileHeight}},
                              {"size", {1, 1}},
                              {"flipX", (raw & kFlipH) != 0},
                              {"flipY", (raw & kFlipV) != 0},
                              {"sortingOrder", order}}}}}}});
        if (layerSolid || ts->solid.count(id)) solid[static_cast<std::size_t>(row) * static_cast<std::size_t>(lw) + static_cast<std::size_t>(col)] = 1;
      }
    }

    // Merge solid cells into as few boxes as a greedy sweep finds: grow each run of a row
    // downwards while the rows below hold the same run.
    Json boxes = Json::array();
    auto at = [&](int c, int r) -> char& { return solid[static_cast<std::size_t>(r) * static_cast<std::size_t>(lw) + static_cast<std::size_t>(c)]; };
    for (int row = 0; row < lh; ++row) {
      for (int col = 0; col < lw;) {
        if (!at(col, row)) {
          ++col;
          continue;
        }
        // `end` is one past the last solid cell of the run, so the box is end - col wide.
        int end = col;
        while (end < lw && at(end, row)) ++end;
        int bottom = row + 1;
        // Looks only at the run's own columns, so a wider row below still counts. Its cells
        // outside the run stay marked and get a box of their own later in the sweep.
        auto fullRow = [&](int r) {
          for (int c = col; c < end; ++c)
            if (!at(c, r)) return false;
          return true;
        };
        while (bottom < lh && fullRow(bottom)) ++bottom;
        // Clearing the covered cells keeps them out of later boxes, so no two boxes overlap.
        for (int r = row; r < bottom; ++r)
          for (int c = col; c < end; ++c) at(c, r) = 0;
        float w = static_cast<float>(end - col), h = static_cast<float>(bottom - row);
        // The centre again: a 2 x 2 box starting at column 0, row 0 of a map 10 tiles high gets
        // (1, 9) and spans y from 8 to 10.
        float cx = col + w / 2 + offsetX, cy = static_cast<float>(height - row) - h / 2 + offsetY;
        boxes.push_back({{"name", "Box " + std::to_string(boxes.size())},
                         {"tag", tag},
                         {"layer", physicsLayer},
                         {"position", {cx, cy}},
                         {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}}}}}}});
        col = end;
      }
    }
    Json layerObject = {{"name", name}, {"children", std::move(tiles)}};
    if (!boxes.empty()) layerObject["children"].push_back({{"name", name + " Colliders"}, {"children", std::move(boxes)}});
    if (!flagOf(layer, "visible", true, where)) layerObject["active"] = false;
    objects.push_back(std::move(layerObject));
  }

  std::string templateFor(const std::string& type) const {
    // "Coin" means templates/Coin.json; a name with a slash or ".json" in it is taken as a path
    // from the content folder.
    if (type.find('/') != std::string::npos || type.find(".json") != std::string::npos) return type;
    return "templates/" + type + ".json";
  }

  // Whether the template's root carries a component of this type (for sizing rectangles).
  bool templateRootHas(const std::string& file, const std::string& component) const {
    // The answer is false for a template that cannot be read or has another shape, and the error
    // text is dropped. Only the root is searched, not its children. Each call reads the file
    // again, so a template can appear several times among the files read.
    std::string error;
    auto doc = readJson(contentDir / file, error);
    if (!doc || !doc->is_object()) return false;
    auto root = doc->find("root");
    if (root == doc->end() || !root->is_object()) return false;
    auto components = root->find("components");
    if (components == root->end() || !components->is_array()) return false;
    for (const Json& c : *components)
      if (c.is_object() && c.contains("type") && c["type"] == component) return true;
    return false;
  }

  void objectLayer(const Json& layer, const PropertyReader& props, int position) {
    const std::string layerWhere =
        layerLabel("object layer", textOf(layer, "name", "", "object layer " + std::to_string(position)), position);
    std::size_t number = 0;
    for (const Json& o : listOf(layer, "objects", layerWhere)) {
      ++number;
      within(layerWhere + ": object " + std::to_string(number), [&] { placeObject(o, props, layerWhere); });
    }
  }

  void placeObject(const Json& o, const PropertyReader& props, const std::string& layerWhere) {
    int id = intOf(o, "id", 0, 0, std::numeric_limits<int>::max(), layerWhere + ": object");
    // run() has already named this id, so the lookup with [] finds an entry and does not add an
    // empty one.
    std::string where = layerWhere + ": object \"" + namesById[id] + "\" (id " + std::to_string(id) + ")";
    std::string type = textOf(o, "type", textOf(o, "class", std::string(), where), where);
    // A "template" property takes precedence over the object's type, so an object can keep its
    // type in Tiled and still place another template.
    if (auto t = property(o, "template", where)) {
      if (!t->is_string()) throw Failure{where + ": property \"template\" must be a text, got " + describeJson(*t)};
      type = t->get<std::string>();
    }
    if (type.empty()) throw Failure{where + ": no type (the template to place)"};
    std::string file = templateFor(type);
    if (!fileExists(contentDir / file)) throw Failure{where + ": unknown template \"" + type + "\" (no " + file + ")"};

    double px = numberOf(o, "x", 0.0, where), py = numberOf(o, "y", 0.0, where);
    double pw = numberOf(o, "width", 0.0, where), ph = numberOf(o, "height", 0.0, where);
    bool isTile = o.contains("gid");
    bool isPoint = flagOf(o, "point", false, where);
    // Tiled anchors a tile object at its bottom left, a rectangle at its top left and a point at
    // itself, while the scene wants centres. At (32, 64) with a size of 16 x 16, a rectangle's
    // centre is (40, 72) and a tile object's is (40, 56).
    double cx = px, cy = py;
    if (isTile) {
      cx = px + pw / 2;
      cy = py - ph / 2;
    } else if (!isPoint) {
      cx = px + pw / 2;
      cy = py + ph / 2;
    }
    auto [wx, wy] = toWorld(cx, cy);
    Json desc = {{"name", namesById[id]}, {"template", file}, {"position", {wx, wy}}};
    // Tiled's angles run clockwise with y down, so the sign turns together with the y axis.
    if (double rot = numberOf(o, "rotation", 0.0, where); rot != 0.0) desc["rotation"] = -rot;
    Json set = Json::object();
    // A drawn rectangle sizes the collider: 32 x 16 pixels with 16-pixel tiles give [2, 1]. The
    // template is read last, only when the cheaper tests pass. This stands before the property
    // loop, so a "BoxCollider2D.size" property replaces the drawn size.
    if (!isTile && !isPoint && pw > 0 && ph > 0 && templateRootHas(file, "BoxCollider2D"))
      set["BoxCollider2D"]["size"] = {pw / tileW, ph / tileH};

    for (const Json& p : propertyList(o, where)) {
      std::string pname = textOf(p, "name", "", where + ": property");
      if (pname.empty()) throw Failure{where + ": a property has no name"};
      if (pname == "template") continue;
      within(where + ": property \"" + pname + "\"", [&] { setProperty(p, pname, props, where, desc, set); });
    }
    if (!set.empty()) desc["set"] = std::move(set);
    objects.push_back(std::move(desc));
  }

  void setProperty(const Json& p, const std::string& pname, const PropertyReader& props, const std::string& where,
                   Json& desc, Json& set) {
    Json value;
    // PropertyReader knows only the property's name, so the object is added to its message here.
    try {
      value = props.value(p);
    } catch (const Failure& f) {
      throw Failure{where + ": " + f.message};
    }
    if (textOf(p, "type", "", where) == "object") {
      // Tiled stores a reference as the object's id, with 0 for none, while the scene gets a name.
      // Id 7 becomes the name run() chose for object 7, 0 or null becomes null, and an id that is
      // not on the map is an error.
      long long target = 0;
      if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max())
        target = static_cast<long long>(value.get<std::uint64_t>());
      else if (!value.is_null() && !(value.is_number_integer() && value.get<long long>() == 0))
        throw Failure{where + ": property \"" + pname + "\" must refer to an object by its id, got " +
                      describeJson(value)};
      if (target == 0) {
        value = nullptr;
      } else if (!namesById.count(static_cast<int>(target))) {
        throw Failure{where + ": property \"" + pname + "\" refers to object id " + std::to_string(target) +
                      ", which is not in the map"};
      } else {
        value = namesById[static_cast<int>(target)];
      }
    }
    // The last dot separates the field, so earlier dots stay in the target:
    // "Arm.L:SpriteRenderer.flipX" gives the target "Arm.L:SpriteRenderer" and the field "flipX".
    auto dot = pname.rfind('.');
    if (dot == std::string::npos) {
      static const std::set<std::string> kObjectKeys = {"tag", "layer", "active", "scale", "rotation"};
      if (pname == "facingLeft") {
        // A half turn about the y axis, replacing the rotation that placeObject() took from Tiled.
        // False leaves that rotation alone.
        if (value.is_boolean() && value.get<bool>()) desc["rotation"] = Json::array({0, 180, 0});
        return;
      }
      if (!kObjectKeys.count(pname))
        throw Failure{where + ": unknown property \"" + pname +
                      "\" (component fields are written \"Component.field\")"};
      // Written as given and over what placeObject() set: a "rotation" property replaces the
      // object's own angle and its sign is not turned.
      desc[pname] = value;
      return;
    }
    // "Child/Path:Component.field" or "Component.field".
    std::string target = pname.substr(0, dot), field = pname.substr(dot + 1);
    set[target][field] = value;
  }

  void run(const PropertyReader& props) {
    width = intOf(map, "width", 0, 0, kMaxMapSide, "the map");
    height = intOf(map, "height", 0, 0, kMaxMapSide, "the map");
    tileW = std::max(1, intOf(map, "tilewidth", 1, 0, kMaxTilePixels, "the map"));
    tileH = std::max(1, intOf(map, "tileheight", 1, 0, kMaxTilePixels, "the map"));
    // Widened before multiplying, since 100000 * 100000 does not fit in an int.
    if (static_cast<long long>(width) * height > kMaxMapCells)
      throw Failure{std::to_string(width) + " x " + std::to_string(height) + " tiles is too large a map"};
    if (textOf(map, "orientation", "orthogonal", "the map") != "orthogonal") throw Failure{"only orthogonal maps are supported"};
    if (flagOf(map, "infinite", false, "the map")) throw Failure{"infinite maps are not supported; turn \"Infinite\" off"};
    for (const Json& ts : listOf(map, "tilesets", "the map")) tilesets.push_back(readTileset(ts, mapDir, contentDir));
    // tilesetFor() relies on this order, and the map's list need not have it.
    std::sort(tilesets.begin(), tilesets.end(), [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });

    // Name every object first, so that references may point forward.
    std::set<std::string> used;
    // A std::function, because the lambda has to call itself for groups, which can hold further
    // groups.
    std::function<void(const Json&)> nameObjects = [&](const Json& layers) {
      for (const Json& layer : layers) {
        const std::string type = textOf(layer, "type", "", "layer");
        const std::string where = "layer \"" + textOf(layer, "name", "", "layer") + "\"";
        if (type == "group") nameObjects(listOf(layer, "layers", where));
        if (type != "objectgroup") continue;
        for (const Json& o : listOf(layer, "objects", where)) {
          int id = intOf(o, "id", 0, 0, std::numeric_limits<int>::max(), where + ": object");
          const std::string objectWhere = where + ": object " + std::to_string(id);
          std::string base = textOf(o, "name", std::string(), objectWhere);
          // An unnamed object is called after its type and id, such as "Crate 12", or "object 12"
          // when it has no type either.
          if (base.empty())
            base = textOf(o, "type", textOf(o, "class", std::string("object"), objectWhere), objectWhere) + " " +
                   std::to_string(id);
          std::string name = base;
          // Scene names must differ for references to be clear: a second "Coin" becomes "Coin 2",
          // or "Coin 3" when "Coin 2" is already used.
          for (int n = 2; used.count(name); ++n) name = base + " " + std::to_string(n);
          used.insert(name);
          namesById[id] = name;
        }
      }
    };
    nameObjects(listOf(map, "layers", "the map"));

    if (auto include = property(map, "include", "the map")) {
      if (!include->is_string())
        throw Failure{"map property \"include\" must be a text, got " + describeJson(*include)};
      std::stringstream list(include->get<std::string>());
      std::string item;
      while (std::getline(list, item, ',')) {
        // An item of blanks alone ends up empty: the first erase removes it all, and in the second
        // npos + 1 wraps to 0. The next line then skips it, so "Hud, ,Music" gives two items.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (item.empty()) continue;
        std::string file = templateFor(item);
        if (!fileExists(contentDir / file)) throw Failure{"map property \"include\": unknown template \"" + item + "\""};
        // Included templates come before the objects of the layers and are named after their file:
        // templates/Hud.json becomes "Hud".
        objects.push_back({{"name", fs::path(file).stem().string()}, {"template", file}});
      }
    }

    int index = 0, position = 0;
    std::function<void(const Json&)> walk = [&](const Json& layers) {
      for (const Json& layer : layers) {
        ++position;  // counts every layer in file order, those in groups too
        const std::string where = "layer " + std::to_string(position);
        std::string type = textOf(layer, "type", "", where);
        within(where, [&] {
          // Layers of other types, such as image layers, are passed over without an error but
          // still count in `position`. A group adds no object of its own; what it holds joins the
          // same flat list.
          if (type == "tilelayer") tileLayer(layer, index++, position);
          else if (type == "objectgroup") objectLayer(layer, props, position);
          else if (type == "group") walk(listOf(layer, "layers", "group layer"));
        });
      }
    };
    walk(listOf(map, "layers", "the map"));
  }
};

}  // namespace

// std::hash promises equal results only within one run of the program, so compare these values in
// memory and do not store them.
std::size_t tiledFileHash(const std::string& bytes) { return std::hash<std::string>()(bytes); }

std::optional<TiledConversion> convertTiledMap(const fs::path& mapFile, const fs::path& contentDir, std::string& error) {
  std::vector<TiledFileRead> filesRead;
  // Puts the earlier pointer back on each way out, exceptions included, so the thread is not left
  // pointing at this call's local list.
  struct Recording {
    explicit Recording(std::vector<TiledFileRead>& files) : previous(tFilesRead) { tFilesRead = &files; }
    ~Recording() { tFilesRead = previous; }
    std::vector<TiledFileRead>* previous;
  } recording(filesRead);
  std::string shown = relativeTo(mapFile, contentDir);
  std::string readError;
  auto doc = readJson(mapFile, readError);
  if (!doc) {
    error = shown + ": " + readError;
    return std::nullopt;
  }
  // A document that is not an object gets end() and is refused by the first test below, before
  // `type` is dereferenced.
  const auto type = doc->is_object() ? doc->find("type") : doc->end();
  if (!doc->is_object() || type == doc->end() || *type != "map") {
    error = shown + ": not a Tiled map (expected \"type\": \"map\")";
    return std::nullopt;
  }
  Converter c;
  c.mapFile = mapFile;
  c.mapDir = mapFile.parent_path();
  c.contentDir = contentDir;
  // The converter owns the map from here on: the references that listOf() returns during run()
  // lead into this copy.
  c.map = std::move(*doc);
  try {
    PropertyReader props(c.mapDir, contentDir);
    c.run(props);
    Json scene = {{"format", "ashblade-scene"}, {"objects", std::move(c.objects)}};
    if (auto name = Converter::property(c.map, "name", "the map")) {
      if (!name->is_string() || name->get<std::string>().empty())
        throw Failure{"map property \"name\" must be a text (the scene name), got " + describeJson(*name)};
      scene["name"] = *name;
    } else {
      // Without a "name" property the scene is named after the file: maps/level1.json gives
      // "level1".
      scene["name"] = mapFile.stem().string();
    }
    Json physics = Json::object();
    // property() returns the bare value, so it is wrapped as a string property again to have a
    // text such as "[0, -9.8]" parsed into a list. A value that is not a text comes back
    // unchanged.
    if (auto g = Converter::property(c.map, "gravity", "the map"))
      physics["gravity"] = props.value({{"name", "gravity"}, {"type", "string"}, {"value", *g}});
    if (!physics.empty()) scene["physics"] = physics;
    return TiledConversion{std::move(scene), std::move(filesRead)};
  } catch (const Failure& f) {
    error = shown + ": " + f.message;
    // Objects gathered before the failure go away with `c`, so the caller gets a whole scene or
    // none.
    return std::nullopt;
  } catch (const Json::exception& e) {
    // Takes JSON exceptions raised outside within(), for instance while the header or the tilesets
    // are read.
    error = shown + ": unexpected value in the map: " + e.what();
    return std::nullopt;
  }
}

}  // namespace ashblade
