#include "player/jump_ceiling.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

namespace {
// Markers that are active and enabled, in the order they were enabled.
struct EnabledJumpCeilings {
  std::vector<Ref<JumpCeiling>> markers;
};
}  // namespace

void JumpCeiling::onCreate() { hero_ = getComponentInParent<PlayerControl>(); }

void JumpCeiling::onEnable() {
  auto& list = runtime().classWide<EnabledJumpCeilings>().markers;
  if (std::find(list.begin(), list.end(), Ref<JumpCeiling>(this)) == list.end()) list.emplace_back(this);
}

void JumpCeiling::onDisable() {
  auto& list = runtime().classWide<EnabledJumpCeilings>().markers;
  std::erase_if(list, [this](const Ref<JumpCeiling>& m) { return m.get() == this || m.empty(); });
}

void JumpCeiling::onStart() { follow(); }

void JumpCeiling::follow() {
  PlayerControl* h = hero_.get();
  if (!h) return;
  Transform& t = transform();
  // Moved by someone else since we placed it (a spring): that height is the new ceiling.
  if (placed_ && t.localPosition() != placedLocal_) height_ = t.position().y;
  if (!placed_ || (h->IsGround && !h->Jump)) height_ = h->transform().position().y + jumpHeight;
  glm::vec3 world = t.position();
  world.y = height_;
  t.setPosition(world);
  placedLocal_ = t.localPosition();
  placed_ = true;
}

void JumpCeilingSystem::fixedStep(float /*dt*/) {
  // A copy: a follow may enable or disable markers.
  const std::vector<Ref<JumpCeiling>> markers = runtime_.classWide<EnabledJumpCeilings>().markers;
  for (const Ref<JumpCeiling>& ref : markers) {
    JumpCeiling* ceiling = ref.get();
    if (!ceiling || !ceiling->isActiveAndEnabled()) continue;
    runtime_.invoke(*ceiling, "follow", [ceiling] { ceiling->follow(); });
  }
}

}  // namespace ashblade
