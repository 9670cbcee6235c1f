#pragma once
// A scene's "physics" section, read over the world's defaults (PhysicsWorldDef).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/physics_world_def.h"

namespace ashblade {

/// Resolves a layer name; nullopt when unknown.
using LayerLookup = std::function<std::optional<int>(std::string_view)>;

/// Applies a scene's "physics" section over `base`. Each problem (unknown key, malformed value,
/// unknown layer) is added to `errors` naming the key, and that key keeps its value from `base`.
PhysicsWorldDef readPhysicsSection(const nlohmann::json& section, const PhysicsWorldDef& base,
                                   const LayerLookup& layerByName, std::vector<std::string>& errors);

}  // namespace ashblade
