/*
 * Turns the ads JSON text into AdSettings and answers lookups on the result. The parsing helpers
 * throw Fault at the first problem they find; load and overridePlacement catch it and hand back an
 * error text instead. Both paths share readPlacement: an entry from the file starts from a default
 * PlacementDef, an override from the placement as it stands.
 */
#include "platform/ads/ad_settings.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/ads/placement_override.h"
#include "platform/core/content_json.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "ashblade-ads";

// A fault in the file; the loader adds the file name.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `where` is put in front of the error text, such as "gameIds: ", and is empty for the top level
// of the file.
void rejectUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      throw Fault(where + "unknown key \"" + key + "\"");
  }
}

// A missing key gives an empty identifier, which gameIdFor reports as nullopt. A key that is
// present must hold seven digits, so an empty text there is a fault and not a way to say "none".
std::string readGameId(const Json& ids, const char* key) {
  if (!ids.contains(key)) return {};
  const Json& v = ids[key];
  if (!v.is_string() || !isValidGameId(v.get<std::string>()))
    throw Fault(std::string("gameIds.") + key + " must be a text of seven decimal digits");
  return v.get<std::string>();
}

float readSeconds(const Json& entry, const char* key, float fallback, bool allowZero, const std::string& where) {
  if (!entry.contains(key)) return fallback;
  const Json& v = entry[key];
  if (!v.is_number()) throw Fault(where + key + " must be a number of seconds");
  double s = v.get<double>();
  // Zero is refused only when allowZero is false: a videoSeconds of 0 is a fault, a readySeconds
  // of 0 is accepted. 3600 passes for both and 3600.5 for neither.
  if (s < 0 || (!allowZero && s == 0) || s > 3600)
    throw Fault(where + key + (allowZero ? " must be from 0 to 3600" : " must be above 0 and at most 3600"));
  return static_cast<float>(s);
}

bool readBool(const Json& entry, const char* key, bool fallback, const std::string& where) {
  if (!entry.contains(key)) return fallback;
  if (!entry[key].is_boolean()) throw Fault(where + key + " must be true or false");
  return entry[key].get<bool>();
}

/// The placement `entry` describes, its fields missing from `entry` taken from `def`.
PlacementDef readPlacement(const std::string& name, const Json& entry, PlacementDef def = {}) {
  std::string where = "placement \"" + name + "\": ";
  if (!entry.is_object()) throw Fault(where + "must be an object");
  rejectUnknownKeys(entry, {"videoSeconds", "skippable", "readySeconds", "rewarded", "kind", "title"}, where);
  // The name comes from the key the entry stands under; "name" is not an accepted field inside it.
  def.name = name;
  // Each reader gets the current value as its fallback, so a field the entry leaves out keeps what
  // `def` brought in.
  def.videoSeconds = readSeconds(entry, "videoSeconds", def.videoSeconds, false, where);
  def.readySeconds = readSeconds(entry, "readySeconds", def.readySeconds, true, where);
  def.skippable = readBool(entry, "skippable", def.skippable, where);
  def.rewarded = readBool(entry, "rewarded", def.rewarded, where);
  if (entry.contains("title")) {
    if (!entry["title"].is_string()) throw Fault(where + "title must be a text");
    def.title = entry["title"].get<std::string>();
  }
  if (entry.contains("kind")) {
    const Json& k = entry["kind"];
    // A value that is not a text equals neither name, so it ends in the fault below as well.
    if (k == "showableAd") def.kind = PlacementKind::ShowableAd;
    else if (k == "other") def.kind = PlacementKind::Other;
    else throw Fault(where + "kind must be \"showableAd\" or \"other\"");
  }
  return def;
}

AdSettings parse(const std::string& text) {
  std::string error;
  auto parsed = parseContentJson(text, "", error);
  // The parser is given no file name, so its message can begin with a bare ": ". Those two
  // characters are cut because load puts the file name and its own ": " in front.
  if (!parsed) throw Fault(error.substr(error.rfind(": ", 0) == 0 ? 2 : 0));
  const Json& doc = *parsed;
  if (!doc.is_object()) throw Fault("must be a JSON object");
  rejectUnknownKeys(doc, {"format", "about", "gameIds", "placements"}, "");
  if (!doc.contains("format") || doc["format"] != kFormat)
    throw Fault(std::string("\"format\" must be \"") + kFormat + "\"");

  // Starting from the defaults lets a file without "placements" keep the two built-in ones.
  AdSettings settings = AdSettings::defaults();
  if (doc.contains("gameIds")) {
    const Json& ids = doc["gameIds"];
    if (!ids.is_object()) throw Fault("gameIds must map platforms (\"ios\", \"android\") to identifiers");
    rejectUnknownKeys(ids, {"ios", "android"}, "gameIds: ");
    settings.iosGameId = readGameId(ids, "ios");
    settings.androidGameId = readGameId(ids, "android");
  }
  if (doc.contains("placements")) {
    const Json& list = doc["placements"];
    if (!list.is_object()) throw Fault("placements must map placement names to objects");
    // A "placements" object replaces the built-in list and does not add to it; an empty object
    // leaves no placements at all.
    settings.placements.clear();
    for (const auto& [name, entry] : list.items()) {
      if (name.empty()) throw Fault("placement names must not be empty");
      settings.placements.push_back(readPlacement(name, entry));
    }
  }
  return settings;
}

}  // namespace

AdSettings AdSettings::defaults() {
  AdSettings s;
  PlacementDef rewarded;
  rewarded.name = "rewardedVideo";
  rewarded.rewarded = true;
  PlacementDef plain;
  plain.name = "video";
  s.placements = {rewarded, plain};
  return s;
}

bool overridePlacement(AdSettings& settings, const std::string& name, const nlohmann::json& fields,
                       std::string& error) {
  auto& placements = settings.placements;
  auto it = std::find_if(placements.begin(), placements.end(), [&](const PlacementDef& p) { return p.name == name; });
  if (it == placements.end()) {
    std::string known;
    for (const PlacementDef& p : placements) known += (known.empty() ? "" : ", ") + p.name;
    error = "no ad placement \"" + name + "\" (there are: " + known + ")";
    return false;
  }
  // readPlacement works on a copy, and the assignment runs only once it has returned, so a fault
  // in one field also discards the fields read before it. Overriding only videoSeconds with 8 on a
  // default placement gives 8 there and leaves readySeconds at 1.
  try {
    *it = readPlacement(name, fields, *it);
  } catch (const Fault& e) {
    error = e.what();
    return false;
  }
  return true;
}

AdSettings AdSettings::load(const std::filesystem::path& file, std::string& error) {
  // Cleared first, so that a text in `error` after the call belongs to this load.
  error.clear();
  auto text = readContentFile(file, file.string(), error);
  if (!text) {
    error += "; using default ad settings";
    return defaults();
  }
  try {
    return parse(*text);
  } catch (const Fault& f) {
    error = file.string() + ": " + f.what() + "; using default ad settings";
    return defaults();
  }
}

std::optional<std::string> AdSettings::gameIdFor(RunningPlatform platform) const {
  const std::string* id = nullptr;
  if (platform == RunningPlatform::IPhonePlayer) id = &iosGameId;
  if (platform == RunningPlatform::Android) id = &androidGameId;
  if (!id || id->empty()) return std::nullopt;
  return *id;
}

// The result points into the `placements` vector, so it must not be kept across a change to that
// list.
const PlacementDef* AdSettings::placement(std::string_view name) const {
  for (const PlacementDef& p : placements)
    if (p.name == name) return &p;
  return nullptr;
}

bool isValidGameId(std::string_view id) {
  // Characters are compared, not a number, so leading zeros count: "0012345" passes and "12345"
  // does not.
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace ashblade
