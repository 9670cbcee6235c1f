#include "player/jump_ceiling.h"

#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void JumpCeiling::onCreate() { hero_ = getComponentInParent<PlayerControl>(); }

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
  for (const Ref<JumpCeiling>& ref : runtime_.findAll<JumpCeiling>()) {
    JumpCeiling* ceiling = ref.get();
    if (!ceiling || !ceiling->isActiveAndEnabled()) continue;
    runtime_.invoke(*ceiling, "follow", [ceiling] { ceiling->follow(); });
  }
}

}  // namespace ashblade
