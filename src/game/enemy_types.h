#pragma once
// Registers the enemy components with the scene format and the enemy animation-state hooks with
// the animation system, by the names content uses.

namespace ashblade {

class Runtime;

void registerEnemyTypes(Runtime& runtime);

}  // namespace ashblade
