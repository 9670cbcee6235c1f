#pragma once
// A character whose look is put together from items: one sprite layer per kit slot, each a child
// object named after its slot, showing the equipped item's sprite sheet (or hidden when the slot
// is "Empty"). The animator drives only the base sprite; every frame each visible layer takes the
// base's frame rectangle, flip, size and pivot, so all item sheets share the base's frame grid.
//
// Scene fields: "appearance" (23 option indices, one per slot; default: what a new character
// wears), "baseSprite" (the SpriteRenderer the animator drives; default: the one on this object),
// "firearm" (see firearm_params.h).

#include <array>
#include <string>
#include <vector>

#include "platform/kit/firearm_params.h"
#include "platform/kit/kit_slot.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"

namespace ashblade {

class KitItemCatalog;

class KitCharacter : public Component {
 public:
  static constexpr int slotCount() { return kKitSlotCount; }

  /// The sprite the animator drives; when empty, the SpriteRenderer on this object.
  Ref<SpriteRenderer> baseSprite;

  KitCharacter();

  /// Builds the layers from the current choices.
  void onCreate() override;
  /// Layers take the base sprite's current frame.
  void onLateUpdate() override;

  /// Wears option `optionIndex` of `slot` (moved into the slot's option range).
  /// Slot numbers outside 0 to 22 throw std::out_of_range, as do the other slot accessors.
  void equip(int slot, int optionIndex);
  int equippedIndex(int slot) const;
  /// Option text of what the slot wears ("Empty" when nothing).
  const std::string& equippedName(int slot) const;
  /// Every slot to "Empty".
  void stripAll();
  /// Takes all 23 choices and the firearm settings of `other`.
  void loadAppearanceFrom(const KitCharacter& other);
  /// Rebuilds every layer from the current choices, recreating layer objects that were destroyed
  /// (after a scene load, or when the choices were changed wholesale).
  void reinitialize();

  const FirearmParams& firearmParams() const { return firearm_; }
  void setFirearmParams(const FirearmParams& params) { firearm_ = params; }

  /// The 23 choices in slot order (the "appearance" field).
  std::vector<int> appearance() const;
  /// Sets all 23 choices; throws FieldError for a list of another length or an index past the
  /// end of its slot's options (content faults the scene loader reports).
  void setAppearance(std::vector<int> indices);

  /// The layer object of a slot; empty before the character is created.
  Ref<SceneObject> layerObject(int slot) const;
  Ref<SpriteRenderer> layer(int slot) const;

  static void describe(TypeBuilder<KitCharacter>& t);

 private:
  const KitItemCatalog& catalog() const;
  SpriteRenderer* resolveBase() const;
  /// Creates the slot's layer object when it has none, then shows the equipped item or hides it.
  void applySlot(int slot);
  void follow(int slot, SceneObject& layerObject, SpriteRenderer& layer, const SpriteRenderer& base) const;
  void requireSlot(int slot, const char* operation) const;

  std::array<int, kKitSlotCount> choices_;
  std::array<Ref<SceneObject>, kKitSlotCount> layers_;
  FirearmParams firearm_;
  bool built_ = false;  // reinitialize has run: the layers exist
};

}  // namespace ashblade
