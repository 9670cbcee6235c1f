#pragma once
// One record of the state over time (docs/dump-format.md): the frame, the game time, the scene,
// the time scale, the class-wide values the game registered, the settings store and every object
// (or only those a filter keeps).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ashblade {

class Runtime;
class SceneObject;

/// Which objects a record holds: all when empty; otherwise those whose path is one of `paths`
/// (or lies under one of them: "Player" keeps "Player/Sword"), or whose name is one of them.
struct DumpFilter {
  std::vector<std::string> paths;
  bool keeps(const SceneObject& object) const;
};

nlohmann::json stateRecord(Runtime& runtime, const DumpFilter& filter = {});

}  // namespace ashblade
