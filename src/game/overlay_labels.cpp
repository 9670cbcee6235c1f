/*
 * Turns live game objects into text labels for the designer overlay. Two callbacks are registered
 * with it; each takes the runtime and an output list, walks the components it knows, skips
 * references that no longer resolve, and appends a position with a line of text. The components
 * are only read, so labelling leaves the game state alone.
 */
#include "game/overlay_labels.h"

#include <cstdio>

#include "enemies/enemy.h"
#include "enemies/enemy_state_info.h"
#include "level/arrow.h"
#include "level/platform_move.h"
#include "platform/debug/designer_overlay.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
// `pattern` has to consume exactly two doubles; text beyond 95 characters is cut off.
std::string format(const char* pattern, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

glm::vec2 above(const SceneObject& object, float units) {
  glm::vec3 p = object.transform().position();
  return {p.x, p.y + units};
}

void enemyLabels(Runtime& runtime, std::vector<OverlayLabel>& out) {
  for (const Ref<Enemy>& ref : runtime.findAll<Enemy>()) {
    const Enemy* enemy = ref.get();
    if (!enemy) continue;
    EnemyStateInfo info = enemyStateInfo(*enemy);
    std::string text = info.name;
    // The first timer counts up to the second.
    if (info.timers.size() >= 2) text += format(" %.1f/%.1f s", info.timers[0].second, info.timers[1].second);
    out.push_back({above(enemy->object(), 2.2f), text});
  }
}

void platformLabels(Runtime& runtime, std::vector<OverlayLabel>& out) {
  for (const Ref<PlatformMove>& ref : runtime.findAll<PlatformMove>()) {
    const PlatformMove* p = ref.get();
    if (!p) continue;
    const SceneObject* moving = p->childTransform.get();
    const double distance = glm::length(p->posB - p->posA);
    // Distance 6 at speed 2 reads "leg 3.0 s (6.0 units)"; testing the speed first avoids dividing
    // by zero.
    std::string text = p->speed > 0 ? format("leg %.1f s (%.1f units)", distance / p->speed, distance) : "stopped";
    // The clock's limit is ExitTime while the platform has speed and ExitTime2 while it stands.
    if (p->isBarrier) text += format("  clock %.1f/%.1f s", p->_Time, p->speed > 0 ? p->ExitTime : p->ExitTime2);
    // Under the platform, where the hero riding it does not cover the label.
    out.push_back({above(moving ? *moving : p->object(), -0.6f), text});
  }
  for (const Ref<Arrow>& ref : runtime.findAll<Arrow>()) {
    const Arrow* a = ref.get();
    if (!a) continue;
    out.push_back({above(a->object(), 1.5f), format("fire %.1f/%.1f s", a->TimeFire, a->TimeFireReset)});
  }
}
}  // namespace

void addGameOverlayLabels(DesignerOverlay& overlay) {
  overlay.addLabels(enemyLabels);
  overlay.addLabels(platformLabels);
}

}  // namespace ashblade
