#pragma once
// The level-select screen: one button per level, in level order. Buttons past the highest
// unlocked level ("levelReached") are made non-interactable when the screen starts. A button
// chooses its level (Numberlevel) and starts it (SelectLevel).

#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace ashblade {

class LoadLevel : public Component {
 public:
  /// Element 0 is level 1, element i is level i + 1.
  std::vector<Ref<Button>> levelButtons;
  /// Raised by GameOver; nothing else reads or writes it.
  bool OverLevel = false;

  void onStart() override;

  /// Chooses the level (unchecked: any number is taken).
  void Numberlevel(int level);
  /// Starts the chosen level through the latest menu controller's Restart.
  void SelectLevel();
  void GameOver();

  static void describe(TypeBuilder<LoadLevel>& t);
};

}  // namespace ashblade
