#pragma once
// Changing an ad placement's timings from outside the settings file (a run's --ad flags or its
// --config file), kept apart from ad_settings.h so that the settings stay free of JSON.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_settings.h"

namespace ashblade {

/// Sets some fields of a placement (keys and values as in the file), keeping the others;
/// false with `error` set for an unknown placement, key or value (then nothing changes).
bool overridePlacement(AdSettings& settings, const std::string& name, const nlohmann::json& fields,
                       std::string& error);

}  // namespace ashblade
