#pragma once
// A JSON picture of the running game: every object (name, path, tag, active, world position, the
// fields of its components that the scene format knows) and every key of the settings store.

#include <nlohmann/json.hpp>

namespace ashblade {

class Runtime;

nlohmann::json dumpState(Runtime& runtime);

}  // namespace ashblade
