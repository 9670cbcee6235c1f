/*
 * Pairs the position of the first PlayerControl found with the life count of the first
 * CoinsManager, dropping the z coordinate.
 */
#include "game/hero_sample.h"

#include "platform/runtime/runtime.h"
#include "player/coins_manager.h"
#include "player/player_control.h"

namespace ashblade {

std::optional<HeroSample> heroSample(Runtime& runtime) {
  Ref<PlayerControl> hero = runtime.findFirst<PlayerControl>();
  Ref<CoinsManager> coins = runtime.findFirst<CoinsManager>();
  // Both are required: a hero without a coins manager gives no sample either.
  if (!hero || !coins) return std::nullopt;
  const glm::vec3 p = hero->transform().position();
  return HeroSample{{p.x, p.y}, coins->CollectedHealths()};
}

}  // namespace ashblade
