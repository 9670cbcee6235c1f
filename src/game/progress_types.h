#pragma once
// Puts the shop, its save and load and the level reward into the scene format.

namespace ashblade {

class Runtime;

void registerProgressTypes(Runtime& runtime);

}  // namespace ashblade
