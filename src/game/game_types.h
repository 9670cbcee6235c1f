#pragma once
// Registers every game component (with the scene format) and every game animation-state hook
// (with the animation system), by the names content uses. Call after installEngine.

namespace ashblade {

class Runtime;

void registerGameTypes(Runtime& runtime);

}  // namespace ashblade
