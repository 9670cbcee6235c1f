#include "platform/tiled/tiled_map.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace ashblade {

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kFlipH = 0x80000000u;
constexpr std::uint32_t kFlipV = 0x40000000u;
constexpr std::uint32_t kFlipD = 0x20000000u;
constexpr std::uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD);

struct Failure {
  std::string message;
};

std::optional<Json> readJson(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  Json doc = Json::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::string relativeTo(const fs::path& file, const fs::path& contentDir) {
  std::error_code ec;
  fs::path rel = fs::relative(fs::weakly_canonical(file, ec), fs::weakly_canonical(contentDir, ec), ec);
  if (ec || rel.empty() || *rel.begin() == "..") return file.string();
  return rel.generic_string();
}

struct Tileset {
  std::uint32_t firstGid = 0;
  std::string image;  // content-relative
  int tileWidth = 0, tileHeight = 0, columns = 1, count = 0, margin = 0, spacing = 0;
  std::set<int> solid;  // tile ids marked solid
};

// Tiled properties are a list of {name, type, value}; turns one into a scene JSON value.
class PropertyReader {
 public:
  PropertyReader(const fs::path& mapDir, const fs::path& contentDir) : mapDir_(mapDir), contentDir_(contentDir) {}

  Json value(const Json& p) const {
    std::string type = p.value("type", "string");
    const Json& v = p.contains("value") ? p["value"] : Json();
    if (type == "file") return v.is_string() && !v.get<std::string>().empty()
                                   ? Json(relativeTo(mapDir_ / v.get<std::string>(), contentDir_))
                                   : Json(nullptr);
    if (type == "color") {
      // Tiled writes #AARRGGBB (or #RRGGBB); the scene format wants #RRGGBBAA.
      std::string s = v.is_string() ? v.get<std::string>() : "";
      if (s.size() == 9) return "#" + s.substr(3) + s.substr(1, 2);
      return s;
    }
    if (type == "string" && v.is_string()) {
      const std::string s = v.get<std::string>();
      // Lists and vectors are written as JSON text: ["Sword", "PlayerFire"], [0, 2].
      if (!s.empty() && (s.front() == '[' || s.front() == '{')) {
        Json parsed = Json::parse(s, nullptr, false);
        if (parsed.is_discarded()) throw Failure{"property \"" + p.value("name", "") + "\": not valid JSON: " + s};
        return parsed;
      }
    }
    return v;
  }

 private:
  fs::path mapDir_;
  fs::path contentDir_;
};

Tileset readTileset(const Json& ref, const fs::path& mapDir, const fs::path& contentDir) {
  Tileset ts;
  ts.firstGid = ref.value("firstgid", 1u);
  Json def = ref;
  fs::path base = mapDir;
  if (ref.contains("source")) {
    fs::path file = mapDir / ref["source"].get<std::string>();
    std::string error;
    auto doc = readJson(file, error);
    if (!doc) throw Failure{"tileset " + file.string() + ": " + error};
    def = *doc;
    base = file.parent_path();
  }
  if (!def.contains("image") || !def["image"].is_string())
    throw Failure{"tileset \"" + def.value("name", std::string("?")) + "\" has no image (only single-image tilesets are supported)"};
  ts.image = relativeTo(base / def["image"].get<std::string>(), contentDir);
  ts.tileWidth = def.value("tilewidth", 0);
  ts.tileHeight = def.value("tileheight", 0);
  ts.columns = std::max(1, def.value("columns", 1));
  ts.count = def.value("tilecount", 0);
  ts.margin = def.value("margin", 0);
  ts.spacing = def.value("spacing", 0);
  if (def.contains("tiles")) {
    for (const Json& t : def["tiles"]) {
      for (const Json& p : t.value("properties", Json::array()))
        if (p.value("name", "") == "solid" && p.value("value", false)) ts.solid.insert(t.value("id", -1));
    }
  }
  return ts;
}

struct Converter {
  fs::path mapFile, mapDir, contentDir;
  Json map;
  std::vector<Tileset> tilesets;
  int width = 0, height = 0, tileW = 1, tileH = 1;
  std::map<int, std::string> namesById;  // Tiled object id -> scene object name
  Json objects = Json::array();

  const Tileset* tilesetFor(std::uint32_t gid) const {
    const Tileset* found = nullptr;
    for (const auto& ts : tilesets)
      if (gid >= ts.firstGid) found = &ts;
    return found;
  }

  // Tiled pixel coordinates (y down from the top) to world units (y up from the bottom).
  std::pair<float, float> toWorld(double px, double py) const {
    return {static_cast<float>(px / tileW), static_cast<float>((height * tileH - py) / tileH)};
  }

  static Json propertyList(const Json& owner) { return owner.value("properties", Json::array()); }

  static std::optional<Json> property(const Json& owner, const std::string& name) {
    for (const Json& p : propertyList(owner))
      if (p.value("name", "") == name) return p.contains("value") ? p["value"] : Json();
    return std::nullopt;
  }

  void tileLayer(const Json& layer, int index) {
    std::string name = layer.value("name", "Tiles " + std::to_string(index));
    if (!layer.contains("data") || !layer["data"].is_array())
      throw Failure{"tile layer \"" + name + "\": only uncompressed CSV/array data is supported"};
    const Json& data = layer["data"];
    int lw = layer.value("width", width), lh = layer.value("height", height);
    if (static_cast<int>(data.size()) != lw * lh) throw Failure{"tile layer \"" + name + "\": data does not match its size"};
    bool layerSolid = property(layer, "solid").value_or(false).get<bool>();
    int order = property(layer, "sortingOrder").value_or(-100 + index).get<int>();
    std::string physicsLayer = property(layer, "physicsLayer").value_or("Ground").get<std::string>();
    std::string tag = property(layer, "tag").value_or("Ground").get<std::string>();
    float offsetX = layer.value("offsetx", 0.0f) / tileW, offsetY = -layer.value("offsety", 0.0f) / tileH;

    Json tiles = Json::array();
    std::vector<char> solid(static_cast<std::size_t>(lw * lh), 0);
    for (int row = 0; row < lh; ++row) {
      for (int col = 0; col < lw; ++col) {
        std::uint32_t raw = data[static_cast<std::size_t>(row * lw + col)].get<std::uint32_t>();
        std::uint32_t gid = raw & kGidMask;
        if (gid == 0) continue;
        const Tileset* ts = tilesetFor(gid);
        if (!ts) throw Failure{"tile layer \"" + name + "\": tile " + std::to_string(gid) + " belongs to no tileset"};
        int id = static_cast<int>(gid - ts->firstGid);
        int sx = ts->margin + (id % ts->columns) * (ts->tileWidth + ts->spacing);
        int sy = ts->margin + (id / ts->columns) * (ts->tileHeight + ts->spacing);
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
        if (layerSolid || ts->solid.count(id)) solid[static_cast<std::size_t>(row * lw + col)] = 1;
      }
    }

    // Merge solid cells into as few boxes as a greedy sweep finds: grow each run of a row
    // downwards while the rows below hold the same run.
    Json boxes = Json::array();
    auto at = [&](int c, int r) -> char& { return solid[static_cast<std::size_t>(r * lw + c)]; };
    for (int row = 0; row < lh; ++row) {
      for (int col = 0; col < lw;) {
        if (!at(col, row)) {
          ++col;
          continue;
        }
        int end = col;
        while (end < lw && at(end, row)) ++end;
        int bottom = row + 1;
        auto fullRow = [&](int r) {
          for (int c = col; c < end; ++c)
            if (!at(c, r)) return false;
          return true;
        };
        while (bottom < lh && fullRow(bottom)) ++bottom;
        for (int r = row; r < bottom; ++r)
          for (int c = col; c < end; ++c) at(c, r) = 0;
        float w = static_cast<float>(end - col), h = static_cast<float>(bottom - row);
        float cx = col + w / 2 + offsetX, cy = static_cast<float>(height - row) - h / 2 + offsetY;
        boxes.push_back({{"name", "Box " + std::to_string(boxes.size())},
                         {"tag", tag},
                         {"layer", physicsLayer},
                         {"position", {cx, cy}},
                         {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}}}}}}});
        col = end;
      }
    }
    Json layerObject = {{"name", name}, {"children", tiles}};
    if (!boxes.empty()) layerObject["children"].push_back({{"name", name + " Colliders"}, {"children", boxes}});
    if (!layer.value("visible", true)) layerObject["active"] = false;
    objects.push_back(layerObject);
  }

  std::string templateFor(const std::string& type) const {
    if (type.find('/') != std::string::npos || type.find(".json") != std::string::npos) return type;
    return "templates/" + type + ".json";
  }

  // Whether the template's root carries a component of this type (for sizing rectangles).
  bool templateRootHas(const std::string& file, const std::string& component) const {
    std::string error;
    auto doc = readJson(contentDir / file, error);
    if (!doc || !doc->contains("root")) return false;
    for (const Json& c : (*doc)["root"].value("components", Json::array()))
      if (c.value("type", "") == component) return true;
    return false;
  }

  void objectLayer(const Json& layer, const PropertyReader& props) {
    std::string layerName = layer.value("name", "Objects");
    for (const Json& o : layer.value("objects", Json::array())) {
      int id = o.value("id", 0);
      std::string where = "object \"" + namesById[id] + "\" (id " + std::to_string(id) + ")";
      std::string type = o.value("type", o.value("class", std::string()));
      if (auto t = property(o, "template")) type = t->get<std::string>();
      if (type.empty()) throw Failure{where + " in layer \"" + layerName + "\": no type (the template to place)"};
      std::string file = templateFor(type);
      if (!fs::exists(contentDir / file)) throw Failure{where + ": unknown template \"" + type + "\" (no " + file + ")"};

      double px = o.value("x", 0.0), py = o.value("y", 0.0), pw = o.value("width", 0.0), ph = o.value("height", 0.0);
      bool isTile = o.contains("gid");
      bool isPoint = o.value("point", false);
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
      if (double rot = o.value("rotation", 0.0); rot != 0.0) desc["rotation"] = -rot;
      Json set = Json::object();
      if (!isTile && !isPoint && pw > 0 && ph > 0 && templateRootHas(file, "BoxCollider2D"))
        set["BoxCollider2D"]["size"] = {pw / tileW, ph / tileH};

      for (const Json& p : propertyList(o)) {
        std::string pname = p.value("name", "");
        if (pname == "template") continue;
        Json value;
        try {
          value = props.value(p);
        } catch (const Failure& f) {
          throw Failure{where + ": " + f.message};
        }
        if (p.value("type", "") == "object") {
          int target = value.is_number_integer() ? value.get<int>() : 0;
          if (target == 0) {
            value = nullptr;
          } else if (!namesById.count(target)) {
            throw Failure{where + ": property \"" + pname + "\" refers to object id " + std::to_string(target) +
                          ", which is not in the map"};
          } else {
            value = namesById[target];
          }
        }
        auto dot = pname.rfind('.');
        if (dot == std::string::npos) {
          static const std::set<std::string> kObjectKeys = {"tag", "layer", "active", "scale", "rotation"};
          if (pname == "facingLeft") {
            if (value.is_boolean() && value.get<bool>()) desc["rotation"] = Json::array({0, 180, 0});
            continue;
          }
          if (!kObjectKeys.count(pname))
            throw Failure{where + ": unknown property \"" + pname +
                          "\" (component fields are written \"Component.field\")"};
          desc[pname] = value;
          continue;
        }
        // "Child/Path:Component.field" or "Component.field".
        std::string target = pname.substr(0, dot), field = pname.substr(dot + 1);
        set[target][field] = value;
      }
      if (!set.empty()) desc["set"] = set;
      objects.push_back(desc);
    }
  }

  void run(const PropertyReader& props) {
    width = map.value("width", 0);
    height = map.value("height", 0);
    tileW = std::max(1, map.value("tilewidth", 1));
    tileH = std::max(1, map.value("tileheight", 1));
    if (map.value("orientation", "orthogonal") != "orthogonal") throw Failure{"only orthogonal maps are supported"};
    if (map.value("infinite", false)) throw Failure{"infinite maps are not supported; turn \"Infinite\" off"};
    for (const Json& ts : map.value("tilesets", Json::array())) tilesets.push_back(readTileset(ts, mapDir, contentDir));
    std::sort(tilesets.begin(), tilesets.end(), [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });

    // Name every object first, so that references may point forward.
    std::set<std::string> used;
    std::function<void(const Json&)> nameObjects = [&](const Json& layers) {
      for (const Json& layer : layers) {
        if (layer.value("type", "") == "group") nameObjects(layer.value("layers", Json::array()));
        if (layer.value("type", "") != "objectgroup") continue;
        for (const Json& o : layer.value("objects", Json::array())) {
          int id = o.value("id", 0);
          std::string base = o.value("name", std::string());
          if (base.empty()) base = o.value("type", o.value("class", std::string("object"))) + " " + std::to_string(id);
          std::string name = base;
          for (int n = 2; used.count(name); ++n) name = base + " " + std::to_string(n);
          used.insert(name);
          namesById[id] = name;
        }
      }
    };
    nameObjects(map.value("layers", Json::array()));

    if (auto include = property(map, "include")) {
      std::stringstream list(include->get<std::string>());
      std::string item;
      while (std::getline(list, item, ',')) {
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (item.empty()) continue;
        std::string file = templateFor(item);
        if (!fs::exists(contentDir / file)) throw Failure{"map property \"include\": unknown template \"" + item + "\""};
        objects.push_back({{"name", fs::path(file).stem().string()}, {"template", file}});
      }
    }

    int index = 0;
    std::function<void(const Json&)> walk = [&](const Json& layers) {
      for (const Json& layer : layers) {
        std::string type = layer.value("type", "");
        if (type == "tilelayer") tileLayer(layer, index++);
        else if (type == "objectgroup") objectLayer(layer, props);
        else if (type == "group") walk(layer.value("layers", Json::array()));
      }
    };
    walk(map.value("layers", Json::array()));
  }
};

}  // namespace

std::optional<TiledConversion> convertTiledMap(const fs::path& mapFile, const fs::path& contentDir, std::string& error) {
  std::string shown = relativeTo(mapFile, contentDir);
  std::string readError;
  auto doc = readJson(mapFile, readError);
  if (!doc) {
    error = shown + ": " + readError;
    return std::nullopt;
  }
  if (!doc->is_object() || doc->value("type", "") != "map") {
    error = shown + ": not a Tiled map (expected \"type\": \"map\")";
    return std::nullopt;
  }
  Converter c;
  c.mapFile = mapFile;
  c.mapDir = mapFile.parent_path();
  c.contentDir = contentDir;
  c.map = *doc;
  try {
    PropertyReader props(c.mapDir, contentDir);
    c.run(props);
    Json scene = {{"format", "ashblade-scene"}, {"objects", c.objects}};
    scene["name"] = Converter::property(c.map, "name").value_or(mapFile.stem().string());
    Json physics = Json::object();
    if (auto g = Converter::property(c.map, "gravity")) physics["gravity"] = props.value({{"name", "gravity"}, {"value", *g}});
    if (!physics.empty()) scene["physics"] = physics;
    return TiledConversion{scene};
  } catch (const Failure& f) {
    error = shown + ": " + f.message;
    return std::nullopt;
  } catch (const Json::exception& e) {
    error = shown + ": unexpected value in the map: " + e.what();
    return std::nullopt;
  }
}

}  // namespace ashblade
