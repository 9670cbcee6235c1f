#pragma once
// Puts the kit character and its editor into the scene format.

namespace ashblade {

class TypeRegistry;

void registerKitTypes(TypeRegistry& types);

}  // namespace ashblade
