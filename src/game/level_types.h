#pragma once
// Registers the level objects (platforms, surfaces, traps, springs, effects) with the scene
// format, by the names content uses.

namespace ashblade {

class Runtime;

void registerLevelTypes(Runtime& runtime);

}  // namespace ashblade
