/*
 * Turns a scene's JSON settings into a PhysicsWorldDef. It starts from a copy of the base and
 * checks each key on its own, so a key that is absent or malformed keeps its base value while the
 * others still apply. Problems are appended to the caller's error list and never stop the loop
 * over the keys. Layer names are resolved by the caller's lookup.
 */
#include "platform/physics/physics_world_def.h"

#include "platform/physics/physics_section.h"

#include <cmath>

namespace ashblade {

namespace {
using Json = nlohmann::json;

std::string shown(const Json& j) {
  // Bounds what a message quotes: a dump of 61 or more bytes becomes its first 57 plus three dots,
  // 60 in all.
  std::string s = j.dump();
  if (s.size() > 60) s.replace(57, std::string::npos, "...");  // in place: GCC 12 misreads substr() + "..."
  return s;
}

// Writes `out` only on success and `error` only on failure. -1 and 32 fall through to the general
// message, as does 3.0, which JSON parsing stores as a float.
bool readLayer(const Json& j, const LayerLookup& layerByName, int& out, std::string& error) {
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v >= 0 && v <= 31) {
      out = static_cast<int>(v);
      return true;
    }
  } else if (j.is_string()) {
    if (auto l = layerByName(j.get<std::string>())) {
      out = *l;
      return true;
    }
    error = "unknown layer \"" + j.get<std::string>() + "\"";
    return false;
  }
  error = "expected a layer name or a number from 0 to 31, got " + shown(j);
  return false;
}
}  // namespace

PhysicsWorldDef readPhysicsSection(const Json& section, const PhysicsWorldDef& base, const LayerLookup& layerByName,
                                   std::vector<std::string>& errors) {
  PhysicsWorldDef def = base;
  if (!section.is_object()) {
    errors.push_back("\"physics\" must be an object, got " + shown(section));
    return def;
  }
  for (const auto& [key, value] : section.items()) {
    const std::string where = "\"physics\": \"" + key + "\": ";
    if (key == "gravity") {
      if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
        def.gravity = {value[0].get<float>(), value[1].get<float>()};
      else
        errors.push_back(where + "expected [x, y], got " + shown(value));
    } else if (key == "fixedStep") {
      if (value.is_number() && value.get<double>() > 0 && std::isfinite(value.get<double>()))
        def.fixedStep = value.get<float>();
      else
        errors.push_back(where + "expected a positive number of seconds, got " + shown(value));
    } else if (key == "ignoreLayerPairs") {
      if (!value.is_array()) {
        errors.push_back(where + "expected a list of [layer, layer] pairs, got " + shown(value));
        continue;
      }
      std::vector<std::pair<int, int>> pairs;
      // All or nothing: the first bad element ends the loop and the base list stays. A good list
      // replaces the base's pairs and does not add to them.
      bool ok = true;
      for (std::size_t i = 0; i < value.size() && ok; ++i) {
        const Json& p = value[i];
        std::string error;
        int a = 0, b = 0;
        if (!p.is_array() || p.size() != 2) {
          error = "expected [layer, layer], got " + shown(p);
        } else if (readLayer(p[0], layerByName, a, error) && readLayer(p[1], layerByName, b, error)) {
          pairs.emplace_back(a, b);
          continue;
        }
        errors.push_back(where + "element " + std::to_string(i) + ": " + error);
        ok = false;
      }
      if (ok) def.ignoreLayerPairs = std::move(pairs);
    } else if (key != "comment") {
      errors.push_back("\"physics\": unknown key \"" + key + "\"");
    }
  }
  return def;
}

}  // namespace ashblade
