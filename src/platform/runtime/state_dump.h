#pragma once
// A JSON picture of the running game at the end of a run (docs/dump-format.md): every object as
// objectRecord writes it, the class-wide values the game registered, and every key of the
// settings store.

#include <nlohmann/json.hpp>

namespace ashblade {

class Runtime;

nlohmann::json dumpState(Runtime& runtime);

}  // namespace ashblade
