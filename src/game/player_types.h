#pragma once
// Registers the hero's components (and the fall zone and level exit it works with), the death
// state hook and the jump-ceiling system. Call after installEngine.

namespace ashblade {

class Runtime;

void registerPlayerTypes(Runtime& runtime);

}  // namespace ashblade
