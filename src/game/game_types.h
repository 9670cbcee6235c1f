#pragma once
// Registers every game component with the scene format, by the names content uses.

namespace ashblade {

class TypeRegistry;

void registerGameTypes(TypeRegistry& types);

}  // namespace ashblade
