#pragma once
// Puts the game-flow components (menus, level select, loading screen, button feedback) into the
// scene format.

namespace ashblade {

class Runtime;

void registerFlowTypes(Runtime& runtime);

}  // namespace ashblade
