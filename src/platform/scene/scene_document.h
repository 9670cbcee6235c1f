#pragma once
// A loaded scene file as the systems see it when it starts (RuntimeSystem::sceneLoaded): its
// whole JSON, from which each system reads its own settings.

#include <nlohmann/json.hpp>

namespace ashblade {

struct SceneDocument {
  const nlohmann::json& json;
};

}  // namespace ashblade
