#include "level/platform_move.h"

#include <glm/glm.hpp>

#include "level/down_player.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {

/// Points closer than 0.00001 count as the same.
bool samePoint(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  glm::vec3 gap = to - from;
  float distance = glm::length(gap);
  if (distance <= maxStep || distance == 0) return to;
  return from + gap / distance * maxStep;
}

}  // namespace

void PlatformMove::onStart() {
  posA = childTransform->transform().localPosition();
  if (SceneObject* marker = _transformB.get()) posB = marker->transform().localPosition();
  nexPoss = posB;
}

void PlatformMove::onFixedUpdate() {
  // The stays of the last step have been told; without one the hero is no longer on it. Its body
  // contact may end before its ground sensor lets go, so the contact's end alone cannot tell.
  if (DestoyPlatform && stoodOn_ && !stoodOnInLastStep_) {
    nexPoss = posA;
    stoodOn_ = false;
  }
  stoodOnInLastStep_ = false;
}

void PlatformMove::onUpdate() {
  _Time += runtime().time().deltaTime();
  if (_Time >= ExitTime && isBarrier) {
    _Time = 0;
    speed = 0;
  } else if (speed == 0 && _Time >= ExitTime2 && isBarrier) {
    speed = 0.4f;
  }
  Move();
}

void PlatformMove::stepTowards(const glm::vec3& to) {
  Transform& part = childTransform->transform();
  part.setLocalPosition(moveTowards(part.localPosition(), to, speed * runtime().time().deltaTime()));
}

void PlatformMove::Move() {
  if (!DestoyPlatform) {
    stepTowards(nexPoss);
    if (glm::distance(childTransform->transform().localPosition(), nexPoss) <= 0.1f) ChangeDestination();
  }
  if (samePoint(nexPoss, posA) && DestoyPlatform) stepTowards(nexPoss);
}

void PlatformMove::ChangeDestination() { nexPoss = samePoint(nexPoss, posA) ? posB : posA; }

void PlatformMove::onCollisionEnter(Collider& other) {
  if (other.object().compareTag("Player") && !DestoyPlatform) other.object().setParent(childTransform.get(), true);
}

void PlatformMove::onCollisionExit(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (DestoyPlatform) nexPoss = posA;
  // The respawn point is looked up now; without one the hero stays where it hangs.
  DownPlayer* zone = DownPlayer::Me().get();
  SceneObject* respawn = zone ? zone->ReSpawn.get() : nullptr;
  if (respawn) other.object().setParent(respawn, true);
}

void PlatformMove::onTriggerStay(Collider& other) {
  if (!other.object().compareTag("GroundPlayer") || !DestoyPlatform) return;
  nexPoss = posB;
  stepTowards(posB);
  stoodOn_ = stoodOnInLastStep_ = true;
}

void PlatformMove::onTriggerExit(Collider& other) {
  if (other.object().compareTag("Player") && DestoyPlatform) nexPoss = posA;
}

}  // namespace ashblade
