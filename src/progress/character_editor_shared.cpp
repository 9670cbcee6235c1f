#include "progress/character_editor.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

CharacterEditor::Shared& CharacterEditor::shared() { return classWide<Shared>(); }

bool CharacterEditor::mainPanelActive() const {
  // The panel is required configuration of a shop editor: a missing one ends the caller's step.
  return mainPanel->activeInHierarchy();
}

}  // namespace ashblade
