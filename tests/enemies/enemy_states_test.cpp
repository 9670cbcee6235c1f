// The enemy's behaviour states on a real level: every row of the transition table, the timers
// restarting with each fresh state object, the patrol duration redrawn every frame, a change
// inside Execute letting the rest of that Execute run, and the hero's death sending every enemy
// back to patrol.

#include <gtest/gtest.h>

#include <functional>

#include "enemies/enemy_scene.h"
#include "enemies/idle_state.h"
#include "enemies/melee_state.h"
#include "enemies/patrol_state.h"
#include "enemies/ranged_state.h"

namespace ashblade {
namespace {

using testing::EnemyScene;
using testing::isState;
using testing::kEnemyX;
using testing::stateName;

struct Row {
  const char* name;
  /// Arranges the enemy after its first frame (its set-up installed an idle state).
  std::function<void(EnemyScene&, Enemy&)> arrange;
  const char* expected;
  /// Further checks after the frame.
  std::function<void(EnemyScene&, Enemy&)> check = [](EnemyScene&, Enemy&) {};
};

void install(Enemy& e, std::unique_ptr<IEnemyState> s) { e.ChangeStates(std::move(s)); }

TEST(EnemyStates, TransitionTableRowByRow) {
  const Row rows[] = {
      {"set-up installs idle", [](EnemyScene&, Enemy&) {}, "IdleState"},
      {"idle: its time reaches its duration",
       [](EnemyScene&, Enemy& e) {
         auto* idle = dynamic_cast<IdleState*>(e.currentState());
         ASSERT_NE(idle, nullptr);
         EXPECT_TRUE(idle->idleExit == 2 || idle->idleExit == 3 || idle->idleExit == 4) << idle->idleExit;
         idle->idleTime = idle->idleExit - 0.001f;
       },
       "PatrolState"},
      {"idle: not yet its duration", [](EnemyScene&, Enemy&) {}, "IdleState"},
      {"idle: a target is set (same frame)", [](EnemyScene& s, Enemy&) { s.targetAt(30); }, "PatrolState"},
      {"patrol: its time reaches 4 s",
       [](EnemyScene&, Enemy& e) {
         auto patrol = std::make_unique<PatrolState>();
         PatrolState* p = patrol.get();
         install(e, std::move(patrol));
         p->PatrolTime = 4;
       },
       "IdleState"},
      {"patrol: edge reached turns and stays",
       [](EnemyScene&, Enemy& e) {
         install(e, std::make_unique<PatrolState>());
         e.transform().setPosition({kEnemyX + 3.5f, 0.05f, 0});  // past the right edge, facing +x
       },
       "PatrolState", [](EnemyScene&, Enemy& e) { EXPECT_TRUE(e.IsRight); }},
      {"patrol: target within throwing distance",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<PatrolState>());
         s.targetAt(4);
       },
       "RangedState"},
      {"patrol: target beyond throwing distance",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<PatrolState>());
         s.targetAt(9);
       },
       "PatrolState"},
      {"ranged: target within striking distance",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<RangedState>());
         s.targetAt(1);
       },
       "MeleeState"},
      {"ranged: edge reached while targeted empties the target",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<RangedState>());
         e.transform().setPosition({kEnemyX + 3.5f, 0.05f, 0});
         s.targetAt(2.5f);
       },
       "IdleState", [](EnemyScene&, Enemy& e) { EXPECT_FALSE(e.Target); }},
      {"ranged: target far but set keeps walking",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<RangedState>());
         s.targetAt(2.5f);
       },
       "RangedState", [](EnemyScene&, Enemy& e) { EXPECT_GT(e.transform().position().x, kEnemyX); }},
      {"ranged: no target", [](EnemyScene&, Enemy& e) { install(e, std::make_unique<RangedState>()); }, "IdleState"},
      {"melee: target between the two distances",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<MeleeState>());
         s.targetAt(3);
       },
       "RangedState"},
      {"melee: target beyond both distances stays and does not walk",
       [](EnemyScene& s, Enemy& e) {
         install(e, std::make_unique<MeleeState>());
         s.targetAt(12);
       },
       "MeleeState", [](EnemyScene&, Enemy& e) { EXPECT_NEAR(e.transform().position().x, kEnemyX, 1e-4f); }},
      {"melee: no target", [](EnemyScene&, Enemy& e) { install(e, std::make_unique<MeleeState>()); }, "IdleState"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EnemyScene scene;
    ASSERT_TRUE(scene.loaded) << scene.error;
    scene.frames(1);
    Enemy& e = scene.enemy();
    row.arrange(scene, e);
    scene.frames(1);
    EXPECT_EQ(stateName(e), row.expected);
    row.check(scene, e);
    EXPECT_EQ(scene.errors(), "");
  }
}

TEST(EnemyStates, AChangeInsideExecuteLetsTheRestOfItRunOnTheOldState) {
  // A patrol at its end, standing past its right edge, with a target in throwing range: Patrol()
  // switches to idle, Move still runs (and, the state being idle now, turns nothing), and the
  // target test then switches on to ranged in the same frame.
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Enemy& e = scene.enemy();
  auto patrol = std::make_unique<PatrolState>();
  patrol->PatrolTime = 4;
  install(e, std::move(patrol));
  e.transform().setPosition({kEnemyX + 3.5f, 0.05f, 0});
  scene.targetAt(4);
  scene.frames(1);
  EXPECT_EQ(stateName(e), "RangedState");
  EXPECT_FALSE(e.IsRight);
}

/// Frames from now until the enemy next starts a strike (its `attack` flag set by the melee timer).
int framesToStrike(EnemyScene& scene, Enemy& e, int limit = 200) {
  for (int n = 1; n <= limit; ++n) {
    scene.frames(1);
    if (e.attack) return n;
  }
  return -1;
}

TEST(EnemyStates, ReEnteringAStateRestartsItsTimer) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Enemy& e = scene.enemy();
  install(e, std::make_unique<MeleeState>());
  scene.targetAt(1);
  // 0.9 s at 61 frames per second: the 55th frame.
  EXPECT_EQ(framesToStrike(scene, e), 55);
  scene.frames(40);  // most of the next period
  scene.targetAt(3);
  scene.frames(1);
  ASSERT_EQ(stateName(e), "RangedState");
  scene.targetAt(1);
  scene.frames(1);
  ASSERT_EQ(stateName(e), "MeleeState");
  // A fresh melee state: a full 0.9 s again, not the 14 frames left of the old period.
  EXPECT_EQ(framesToStrike(scene, e), 55);

  // The ranged state throws 1.4 s after entry: the 86th frame.
  install(e, std::make_unique<RangedState>());
  scene.targetAt(30);  // far, so no switch to melee
  int frames = 0;
  bool cast = false;
  while (!cast && frames < 200) {
    scene.frames(1);
    ++frames;
    cast = e.attack;
  }
  EXPECT_EQ(frames, 86);
}

TEST(EnemyStates, PatrolDurationIsRedrawnEveryFrame) {
  // Redrawing 2, 3 or 4 every frame ends a patrol between 2 and 3 s in each frame with
  // probability 1/3, so patrols almost always end right after 2 s, never before, and never
  // after the first frame at or past 4 s.
  EnemyScene scene(99);
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Enemy& e = scene.enemy();
  const double frame = 1.0 / 61.0;
  double total = 0;
  const int patrols = 40;
  for (int i = 0; i < patrols; ++i) {
    install(e, std::make_unique<PatrolState>());
    int n = 0;
    while (isState<PatrolState>(e) && n < 400) {
      scene.frames(1);
      ++n;
    }
    double seconds = n * frame;
    EXPECT_GE(seconds, 2.0 - 1e-6);
    EXPECT_LE(seconds, 4.0 + frame);
    total += seconds;
  }
  // Drawn once per patrol instead, the mean would be about 3 s.
  EXPECT_LT(total / patrols, 2.3);
}

TEST(EnemyStates, EveryEnemyReturnsToPatrolWhenTheHeroDies) {
  EnemyScene scene(1234, {testing::enemyObject("Enemy B", 40), testing::enemyObject("Enemy C", 60)});
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Enemy& a = scene.enemy();
  Enemy& b = scene.enemy("Enemy B");
  Enemy& c = scene.enemy("Enemy C");
  install(b, std::make_unique<MeleeState>());
  install(c, std::make_unique<RangedState>());
  scene.targetAt(1, "Enemy B");
  b.Target = scene.hero().gameObjectRef();
  c.Target = scene.hero().gameObjectRef();
  a.Target = scene.hero().gameObjectRef();
  scene.hero().Health = 0;  // its next physics step reads IsDead and raises Dead
  scene.frames(2);
  for (Enemy* e : {&a, &b, &c}) {
    EXPECT_EQ(stateName(*e), "PatrolState") << e->object().path();
    EXPECT_FALSE(e->Target) << e->object().path();
  }
}

}  // namespace
}  // namespace ashblade
