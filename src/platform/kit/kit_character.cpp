/*
 * Keeps one option index per kit slot and shows each as a child sprite layer over the base sprite.
 * Changes to the choices lead to applySlot(), which makes the layer object when needed and sets
 * its image, then to follow(), which copies the base's frame and placement. onLateUpdate() repeats
 * follow() for visible layers, because the base's frame keeps changing. Before the layers are
 * built, setAppearance() only stores the choices, and onCreate() applies them.
 */
#include "platform/kit/kit_character.h"

#include <algorithm>
#include <stdexcept>

#include "platform/kit/kit_item_catalog.h"
#include "platform/reflect/field_error.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// Stores the defaults without checking them against the catalog; reinitialize() clamps them later.
KitCharacter::KitCharacter() {
  for (int s = 0; s < kKitSlotCount; ++s) choices_[static_cast<std::size_t>(s)] = kitSlot(s).defaultIndex;
}

const KitItemCatalog& KitCharacter::catalog() const { return KitItemCatalog::forRuntime(runtime()); }

// `operation` names the calling method in the message. The check has to come before any array
// access, since a negative slot cast to size_t would index far outside the array.
void KitCharacter::requireSlot(int slot, const char* operation) const {
  if (!isKitSlot(slot))
    throw std::out_of_range("KitCharacter \"" + object().name() + "\": " + operation + ": no slot " +
                            std::to_string(slot) + " (slots are 0 to " + std::to_string(kKitSlotCount - 1) + ")");
}

void KitCharacter::onCreate() { reinitialize(); }

void KitCharacter::equip(int slot, int optionIndex) {
  requireSlot(slot, "equip");
  choices_[static_cast<std::size_t>(slot)] = catalog().clampOption(slot, optionIndex);
  applySlot(slot);
}

int KitCharacter::equippedIndex(int slot) const {
  requireSlot(slot, "equippedIndex");
  return choices_[static_cast<std::size_t>(slot)];
}

const std::string& KitCharacter::equippedName(int slot) const {
  requireSlot(slot, "equippedName");
  const auto& options = catalog().options(slot);
  // Clamped again because the stored choice may still be the constructor's unclamped default.
  return options[static_cast<std::size_t>(catalog().clampOption(slot, choices_[static_cast<std::size_t>(slot)]))];
}

// Only the look is reset; the firearm settings stay.
void KitCharacter::stripAll() {
  choices_.fill(0);
  reinitialize();
}

// baseSprite is not copied: it refers to the character's own sprite, which the layers must go on
// following.
void KitCharacter::loadAppearanceFrom(const KitCharacter& other) {
  choices_ = other.choices_;
  firearm_ = other.firearm_;
  reinitialize();
}

void KitCharacter::reinitialize() {
  const KitItemCatalog& items = catalog();
  for (int s = 0; s < kKitSlotCount; ++s) {
    int& choice = choices_[static_cast<std::size_t>(s)];
    // The clamped value is written back, so equippedIndex() reports the option actually shown.
    choice = items.clampOption(s, choice);
    applySlot(s);
  }
  built_ = true;
}

std::vector<int> KitCharacter::appearance() const { return {choices_.begin(), choices_.end()}; }

void KitCharacter::setAppearance(std::vector<int> indices) {
  if (indices.size() != static_cast<std::size_t>(kKitSlotCount))
    throw FieldError("expected " + std::to_string(kKitSlotCount) + " option indices (one per slot), got " +
                     std::to_string(indices.size()));
  // All indices are checked before any is stored, so a faulty list leaves the character unchanged.
  // Unlike equip(), this refuses a bad index instead of clamping it: with 5 options, 4 passes and
  // 5 throws.
  const KitItemCatalog& items = catalog();
  for (int s = 0; s < kKitSlotCount; ++s) {
    int index = indices[static_cast<std::size_t>(s)];
    if (index < 0 || index >= items.optionCount(s))
      throw FieldError("slot " + std::to_string(s) + " (" + std::string(kitSlot(s).key) + "): option " +
                       std::to_string(index) + " does not exist (it has " + std::to_string(items.optionCount(s)) +
                       " options)");
  }
  std::copy(indices.begin(), indices.end(), choices_.begin());
  // Before creation onCreate builds the layers; afterwards they change at once.
  if (built_) reinitialize();
}

Ref<SceneObject> KitCharacter::layerObject(int slot) const {
  requireSlot(slot, "layerObject");
  return layers_[static_cast<std::size_t>(slot)];
}

Ref<SpriteRenderer> KitCharacter::layer(int slot) const {
  Ref<SceneObject> o = layerObject(slot);
  return o ? o->getComponent<SpriteRenderer>() : Ref<SpriteRenderer>();
}

// Looked up on each call, so a new baseSprite takes effect without a rebuild. The result is null
// when neither sprite exists, and callers must check for that.
SpriteRenderer* KitCharacter::resolveBase() const {
  if (SpriteRenderer* base = baseSprite.get()) return base;
  return object().findComponent<SpriteRenderer>();
}

void KitCharacter::applySlot(int slot) {
  const KitSlotInfo& info = kitSlot(slot);
  Ref<SceneObject>& layerRef = layers_[static_cast<std::size_t>(slot)];
  // An object waiting to be destroyed still resolves but is about to disappear, so it is replaced
  // as well.
  if (!layerRef || layerRef->destroyPending()) {
    SceneObject& created = runtime().createObject(std::string(info.key), &object());
    created.addComponent<SpriteRenderer>();
    layerRef = created.ref();
  }
  SceneObject& layerObj = *layerRef;
  SpriteRenderer* sprite = layerObj.findComponent<SpriteRenderer>();
  if (!sprite) sprite = &layerObj.addComponent<SpriteRenderer>();

  std::string image = catalog().imagePath(slot, choices_[static_cast<std::size_t>(slot)]);
  sprite->image = image;
  // An option without an image hides the whole object, which also makes onLateUpdate() skip it.
  if (image.empty()) {
    layerObj.setActive(false);
    return;
  }
  layerObj.setActive(true);
  const SpriteRenderer* base = resolveBase();
  // Following at once gives the new image the right frame without waiting for the next late
  // update. With no base, the slot's offset alone decides the drawing order.
  if (base) follow(slot, layerObj, *sprite, *base);
  else sprite->sortingOrder = info.sortingOffset;
}

void KitCharacter::follow(int slot, SceneObject& layerObj, SpriteRenderer& layer, const SpriteRenderer& base) const {
  layer.source = base.source;
  layer.flipX = base.flipX;
  layer.flipY = base.flipY;
  layer.size = base.size;
  layer.pivot = base.pivot;
  // With a base order of 10 and an offset of 3 the layer gets 13, so the layers keep their order
  // among themselves when the base moves.
  layer.sortingOrder = base.sortingOrder + kitSlot(slot).sortingOffset;
  // Layers sit where the base sprite is drawn, also when the base is on a child of the character.
  const Transform& from = base.transform();
  Transform& to = layerObj.transform();
  // The layer is a child of this object, so an identity local transform puts it exactly on the
  // base.
  if (&base.object() == &object()) {
    to.setLocalPosition(glm::vec3(0.0f));
    to.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    to.setLocalScale(glm::vec3(1.0f));
    return;
  }
  to.setPosition(from.position());
  to.setRotation(from.rotation());
  // The layer's parent is the character, so its local scale is the wanted world scale divided by
  // the character's: 3 over 2 gives 1.5. An axis scaled to 0 keeps the wanted value, avoiding a
  // division by zero.
  glm::vec3 own = transform().lossyScale();
  glm::vec3 wanted = from.lossyScale();
  auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
  to.setLocalScale({divide(wanted.x, own.x), divide(wanted.y, own.y), divide(wanted.z, own.z)});
}

// Creates nothing: a layer object that was destroyed stays missing until equip() or reinitialize()
// runs for its slot.
void KitCharacter::onLateUpdate() {
  const SpriteRenderer* base = resolveBase();
  if (!base) return;
  for (int s = 0; s < kKitSlotCount; ++s) {
    SceneObject* o = layers_[static_cast<std::size_t>(s)].get();
    if (!o || !o->activeSelf()) continue;
    if (SpriteRenderer* sprite = o->findComponent<SpriteRenderer>()) follow(s, *o, *sprite, *base);
  }
}

}  // namespace ashblade
