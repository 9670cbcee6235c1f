/*
 * Collects a run's settings from a JSON file and from flags, then hands the ad timings to the
 * engine. load checks the file's shape but leaves placement and field names to applyAds, which has
 * overridePlacement judge them once a runtime exists. File entries and flags share one list,
 * applied front to back, so a flag added after load has the last word.
 */
#include "app/service_settings.h"

#include "platform/ads/ad_system.h"
#include "platform/ads/placement_override.h"
#include "platform/core/content_json.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
using Json = nlohmann::json;
constexpr int kMaxLoadFrames = 100000;
}  // namespace

bool ServiceSettings::load(const std::string& file, std::string& error) {
  std::string why;
  auto doc = loadContentJson(file, file, why);
  if (!doc) {
    error = "--config: " + why;
    return false;
  }
  const std::string where = "--config: " + file + ": ";
  if (!doc->is_object() || doc->value("format", "") != "ashblade-run-config") {
    error = where + "not a run settings file (expected \"format\": \"ashblade-run-config\")";
    return false;
  }
  for (const auto& [key, value] : doc->items()) {
    if (key == "format") continue;
    if (key == "loadFrames") {
      // The range is tested as long long, before the narrowing to int, so 4294967297 is refused
      // instead of wrapping to 1.
      if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > kMaxLoadFrames) {
        error = where + "loadFrames must be a whole number from 1 to " + std::to_string(kMaxLoadFrames);
        return false;
      }
      loadFrames = value.get<int>();
    } else if (key == "ads") {
      if (!value.is_object()) {
        error = where + "ads must be an object of placements";
        return false;
      }
      for (const auto& [placement, fields] : value.items()) {
        if (!fields.is_object()) {
          error = where + "ads." + placement + " must be an object";
          return false;
        }
        ads.emplace_back(placement, fields);
      }
    } else {
      error = where + "unknown key \"" + key + "\" (known: format, loadFrames, ads)";
      return false;
    }
  }
  return true;
}

bool ServiceSettings::addAdFlag(const std::string& text, std::string& error) {
  const std::size_t dot = text.find('.'), eq = text.find('=');
  // The last test demands a key of at least one character: "a.k=1" has dot 1 and eq 3 and passes,
  // "a.=1" has eq 2 and fails, as does an equals sign before the dot.
  if (dot == std::string::npos || eq == std::string::npos || dot == 0 || eq < dot + 2) {
    error = "--ad needs PLACEMENT.key=VALUE, got '" + text + "'";
    return false;
  }
  Json value = Json::parse(text.substr(eq + 1), nullptr, false);
  // Text that does not parse as JSON is kept as a string, so a bare word needs no quotes.
  if (value.is_discarded()) value = text.substr(eq + 1);
  ads.emplace_back(text.substr(0, dot), Json{{text.substr(dot + 1, eq - dot - 1), value}});
  return true;
}

bool ServiceSettings::applyAds(Runtime& runtime, std::string& error) const {
  if (ads.empty()) return true;
  AdSystem* system = runtime.system<AdSystem>();
  if (!system) {
    error = "ad timings were given but the engine has no ad service";
    return false;
  }
  // The entries are applied to a local copy, so a bad one leaves the ad system's settings as they
  // were.
  AdSettings settings = system->settings();
  for (const auto& [placement, fields] : ads) {
    if (!overridePlacement(settings, placement, fields, error)) {
      error = "ad timings: " + error;
      return false;
    }
  }
  system->setSettings(std::move(settings));
  return true;
}

}  // namespace ashblade
