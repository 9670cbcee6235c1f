#pragma once
// The editor's fields for the scene format, for KitEditor and the classes derived from it.

#include <string>

#include "platform/kit/kit_editor.h"
#include "platform/reflect/type_builder.h"

namespace ashblade {

template <class T>
void KitEditor::describe(TypeBuilder<T>& t) {
  t.field("character", &KitEditor::character).field("mainPanel", &KitEditor::mainPanel);
  for (int s = 0; s < kKitSlotCount; ++s)
    t.field(std::string(kitSlot(s).dropdownField), kDropdownFields[static_cast<std::size_t>(s)]);
}


}  // namespace ashblade
