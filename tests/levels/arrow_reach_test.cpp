// An arrow trap's shots end before they reach any of the level's respawn points, in every level:
// an arrow the hero jumped, or one still in flight when the hero died, must not fly on and kill
// the hero again where it has just been put back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/arrow.h"
#include "level/arrow_flight.h"
#include "level/down_player.h"
#include "platform/behaviours/lifetime.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider2d.h"
#include "player/player_control.h"
#include "support/real_level.h"

namespace ashblade {
namespace {

TEST(ArrowReach, NoArrowReachesARespawnPoint) {
  int traps = 0;
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto rt = testing::enterLevel(level);
    PlayerControl& hero = *PlayerControl::Instance();
    const float heroScale = hero.transform().lossyScale().x;
    const float heroHalfWidth = hero.Capsule->size->x / 2 * heroScale;
    const float heroHeight = hero.Capsule->size->y * heroScale;
    for (const Ref<Arrow>& ref : rt->findAll<Arrow>()) {
      Arrow& trap = *ref;
      SCOPED_TRACE(trap.object().path());
      ++traps;
      Transform& muzzle = trap.FirePos->transform();
      SceneObject& shot = rt->instantiate(trap.Fire, muzzle.position(), muzzle.rotation()).require();
      const float reach = shot.getComponent<ArrowFlight>()->speed * shot.getComponent<Lifetime>()->seconds;
      const glm::vec2 size = shot.getComponent<BoxCollider2D>()->size;
      rt->destroy(shot);
      // The strip the shot sweeps, from the muzzle along its flight.
      const glm::vec2 from(muzzle.position());
      const glm::vec2 to = from + glm::vec2(muzzle.right()) * reach;
      const float left = std::min(from.x, to.x) - size.x / 2, right = std::max(from.x, to.x) + size.x / 2;
      const float low = std::min(from.y, to.y) - size.y / 2, high = std::max(from.y, to.y) + size.y / 2;
      for (const Ref<DownPlayer>& zone : rt->findAll<DownPlayer>()) {
        const glm::vec2 at(zone->ReSpawn->transform().position());  // the hero's feet there
        const bool across = at.x + heroHalfWidth > left && at.x - heroHalfWidth < right;
        const bool level = at.y + heroHeight > low && at.y < high;
        EXPECT_FALSE(across && level) << "its arrows reach the respawn point " << zone->ReSpawn->path() << " at "
                                      << at.x << ", " << at.y;
      }
    }
  }
  EXPECT_GE(traps, 5);
}

}  // namespace
}  // namespace ashblade
