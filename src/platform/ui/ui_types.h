#pragma once
// Registers the UI component types with the scene format: Canvas, UiRect, Text, Image, Outline,
// Button, Dropdown, Slider (docs/ui-format.md).

namespace ashblade {

class TypeRegistry;

void registerUiTypes(TypeRegistry& types);

}  // namespace ashblade
