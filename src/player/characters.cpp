#include "player/characters.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void Characters::setUp() {
  Rb = getComponent<Rigidbody2D>();
  // The controller may sit on the visible body rather than on the character's own object.
  Anim = getComponentInChildren<Animator>();
}

void Characters::FireBall(int /*value*/) {
  // The muzzle turns with the character, so the clone flies towards the side it faces.
  const Transform& muzzle = FirePos->transform();
  runtime().instantiate(Fire, muzzle.position(), muzzle.rotation());
}

void Characters::triggerEnter(Collider& other) {
  const std::string& tag = other.object().tag();
  if (std::find(DamageSource.begin(), DamageSource.end(), tag) != DamageSource.end()) startRoutine(TakeDamage());
}

void Characters::ChangeDir() {
  IsRight = !IsRight;
  transform().rotate({0, 180, 0}, Space::Self);
}

}  // namespace ashblade
