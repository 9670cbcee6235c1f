// The hero's movement on real ground: jumping up to the ceiling marker and no further, springs
// moving that marker, no double jump, the running speed formula, turning, and the keyboard keys.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/key_codes.h"
#include "player/hero_world.h"
#include "player/jump_ceiling.h"
#include "progress/character_editor.h"

namespace ashblade {
namespace {

using testing::HeroWorld;
using testing::kStep;

float ceilingY(PlayerControl& hero) { return hero.MaxJump->transform().position().y; }

struct JumpTrace {
  std::vector<float> y, vy, powerJump;
  int clearedAt = -1;  // first sample with Jump false
};

/// Samples the hero after every step until it is back on the ground (or `limit` steps).
JumpTrace trace(HeroWorld& w, int limit = 200) {
  JumpTrace t;
  for (int i = 0; i < limit; ++i) {
    w.frames(1);
    PlayerControl& h = w.hero();
    t.y.push_back(h.transform().position().y);
    t.vy.push_back(h.Rb->velocity().y);
    t.powerJump.push_back(h.PowerJump);
    if (!h.Jump && t.clearedAt < 0) t.clearedAt = i;
    if (t.clearedAt >= 0 && h.IsGround && i > t.clearedAt + 2) break;
  }
  return t;
}

void expectPushEndsAt(const JumpTrace& t, float ceiling) {
  ASSERT_GT(t.clearedAt, 1) << "the jump never ended";
  // The push ends in the step in which the feet reach the ceiling, not before.
  EXPECT_GE(t.y[t.clearedAt - 1], ceiling);
  EXPECT_LT(t.y[t.clearedAt - 2], ceiling);
  // While pushing the hero speeds up; afterwards only gravity acts until it lands.
  for (int i = 1; i < t.clearedAt - 1; ++i) EXPECT_GT(t.vy[i], t.vy[i - 1]) << "step " << i;
  for (std::size_t i = t.clearedAt + 1; i < t.vy.size(); ++i) {
    if (t.y[i] < 0.05f) break;  // touching down
    EXPECT_NEAR(t.vy[i] - t.vy[i - 1], -9.81f * 2.5f * kStep, 1e-3f) << "step " << i;
  }
}

TEST(HeroJump, PushesUntilTheCeilingHeightAndNoFurther) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  ASSERT_TRUE(hero.IsGround);
  const float feet = hero.transform().position().y;
  const float ceiling = ceilingY(hero);
  EXPECT_NEAR(ceiling, feet + 1.25f, 1e-4f);

  hero.BtnJump();
  ASSERT_TRUE(hero.Jump);
  JumpTrace t = trace(w);
  expectPushEndsAt(t, ceiling);
  // The marker held its height the whole way up although it hangs under the rising hero.
  EXPECT_NEAR(ceilingY(w.hero()), feet + 1.25f, 0.05f);
  EXPECT_TRUE(w.hero().IsGround);
  EXPECT_FALSE(w.hero().Jump);
}

TEST(HeroJump, ASpringsCeilingIsHonoured) {
  HeroWorld w;
  w.settle();
  const float feet = w.hero().transform().position().y;
  // The level's spring: its trigger meets the hero's ground sensor, moves the ceiling JumpPower
  // above the hero and launches it with PowerJump 1.4.
  w.spawn("templates/trampoline.json", {0, 0});
  ASSERT_TRUE(w.runUntil([&] { return w.hero().Jump; }, 20));
  const float ceiling = ceilingY(w.hero());
  EXPECT_GT(ceiling, feet + 3.5f);
  EXPECT_FLOAT_EQ(w.hero().PowerJump, 1.4f);

  JumpTrace t = trace(w, 400);
  ASSERT_GT(t.clearedAt, 1);
  EXPECT_GE(t.y[t.clearedAt - 1], ceiling);
  EXPECT_LT(t.y[t.clearedAt - 2], ceiling);
  // The spring's force holds for the whole push and is taken back in the step that ends it.
  EXPECT_FLOAT_EQ(t.powerJump[t.clearedAt - 1], 1.4f);
  EXPECT_FLOAT_EQ(t.powerJump[t.clearedAt], 1.0f);
}

TEST(HeroJump, NoDoubleJumpAndHeldSpaceDoesNotRepeat) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  w.rt().input().queue(InputEvent::keyDown(KeyCode::Space));  // pressed once, then held
  w.frames(1);
  ASSERT_TRUE(hero.Jump);
  ASSERT_TRUE(w.runUntil([&] { return !hero.Jump; }, 100));
  ASSERT_FALSE(hero.IsGround);

  // In the air neither the button nor a new Space press starts a jump.
  hero.BtnJump();
  EXPECT_FALSE(hero.Jump);
  w.rt().input().queue(InputEvent::keyUp(KeyCode::Space));
  w.frames(1);
  w.rt().input().queue(InputEvent::keyDown(KeyCode::Space));
  w.frames(1);
  EXPECT_FALSE(hero.Jump);

  // Back on the ground with Space still held: no new jump until it goes down again.
  ASSERT_TRUE(w.runUntil([&] { return hero.IsGround; }, 200));
  w.frames(20);
  EXPECT_TRUE(w.rt().input().key(KeyCode::Space));
  EXPECT_FALSE(hero.Jump);
  hero.BtnJump();
  EXPECT_TRUE(hero.Jump);
}

TEST(HeroJump, EveryTapOfSpaceJumpsAtAnyFrameRate) {
  // Physics steps of 0.02 s: at 240 and 144 frames a second most frames hold none, at 25 every
  // frame holds two.
  for (double fps : {240.0, 144.0, 61.0, 30.0, 25.0}) {
    SCOPED_TRACE(fps);
    HeroWorld w("arena.json", 1 / fps);
    w.settle();
    PlayerControl& hero = w.hero();
    const float feet = hero.transform().position().y;
    for (int phase = 0; phase < 8; ++phase) {
      SCOPED_TRACE(phase);
      ASSERT_TRUE(w.runUntil([&] { return hero.IsGround && !hero.Jump; }, 1000));
      w.frames(phase);
      w.rt().input().queue(InputEvent::keyDown(KeyCode::Space));  // a tap within one frame
      w.rt().input().queue(InputEvent::keyUp(KeyCode::Space));
      w.runFor(0.1);
      EXPECT_GT(hero.transform().position().y, feet + 0.1f) << "the tap did not jump";
    }
  }
}

TEST(HeroJump, APushTooWeakToLiftKeepsGoingAfterTheHeroIsDown) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  hero.PowerJump = 0.3f;  // less than the hero's weight
  hero.BtnJump();
  w.frames(1);
  ASSERT_TRUE(hero.audioJump->isPlaying());
  // The jump sound (0.2 s) ends and starts again while the hero stands, still "jumping".
  double last = hero.audioJump->time();
  bool replayed = false;
  for (int i = 0; i < 15 && !replayed; ++i) {
    w.frames(1);
    replayed = hero.audioJump->time() < last;
    last = hero.audioJump->time();
  }
  EXPECT_TRUE(replayed);
  EXPECT_TRUE(hero.Jump);
  EXPECT_TRUE(hero.IsGround);
  EXPECT_EQ(w.anim().currentState().tag, "Air");
}

TEST(HeroJump, PowerJumpAboveOneIsLoweredOutsideAJump) {
  struct Case {
    float scene, afterStep;
  };
  for (Case c : {Case{5, 1}, Case{1, 1}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.scene);
    HeroWorld w;
    w.settle();
    w.hero().PowerJump = c.scene;
    w.frames(1);
    EXPECT_FLOAT_EQ(w.hero().PowerJump, c.afterStep);
  }
}

TEST(HeroRun, SpeedFollowsMoveSpeedOnTheGroundAndInTheAir) {
  // Horizontal speed = direction * (MoveSpeed - 2) / 2 units per second, without a clamp.
  struct Case {
    float moveSpeed;
    bool airborne;
    float unitsPerSecond;
  };
  const Case cases[] = {{16, false, 7}, {8, false, 3}, {2, false, 0}, {0, false, -1}, {16, true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "MoveSpeed " << c.moveSpeed << (c.airborne ? " in the air" : ""));
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    w.anim().setEnabled(false);  // its run events would set MoveSpeed back to 16
    if (c.airborne) {
      hero.transform().setPosition({0, 60, 0});
      w.frames(2);
    }
    hero.MoveSpeed = c.moveSpeed;
    hero.BtnMove(1);
    const float x0 = w.heroPos().x;
    w.frames(25);
    EXPECT_EQ(hero.IsGround, !c.airborne);
    EXPECT_NEAR((w.heroPos().x - x0) / (25 * kStep), c.unitsPerSecond, 0.02f);
  }
}

/// The hero at rest on the ground, or lifted high above it and falling when `airborne`.
PlayerControl& settledHero(HeroWorld& w, bool airborne) {
  w.settle();
  PlayerControl& hero = w.hero();
  if (airborne) {
    hero.transform().setPosition({0, 60, 0});
    w.frames(2);
  }
  return hero;
}

TEST(HeroRun, ASidewaysKnockFromAContactDoesNotKeepTheHeroSliding) {
  // A contact with a solid pickup leaves the frictionless body with a sideways velocity; the
  // hero still moves sideways only as its buttons say, on the ground and in the air.
  for (bool airborne : {false, true}) {
    SCOPED_TRACE(airborne ? "in the air" : "on the ground");
    HeroWorld w;
    PlayerControl& hero = settledHero(w, airborne);
    hero.Rb->setVelocity({-5, hero.Rb->velocity().y});
    const float x0 = w.heroPos().x;
    w.frames(25);
    EXPECT_NEAR(w.heroPos().x, x0, 0.11f) << "the knock may move it for a step at most";
    hero.BtnMove(1);
    w.frames(25);
    EXPECT_NEAR((w.heroPos().x - x0) / (25 * kStep), 7, 0.3f) << "running right at full speed";
  }
}

TEST(HeroRun, TurnsInTheSameStepOnTheGroundAndInTheAir) {
  for (bool airborne : {false, true}) {
    SCOPED_TRACE(airborne ? "in the air" : "on the ground");
    HeroWorld w;
    PlayerControl& hero = settledHero(w, airborne);
    ASSERT_FALSE(hero.IsRight);
    hero.BtnMove(-1);
    w.frames(1);
    EXPECT_TRUE(hero.IsRight);
    EXPECT_NEAR(hero.FirePos->transform().right().x, -1, 1e-5f);
    // The run animation and the footsteps start on the ground only.
    EXPECT_EQ(w.anim().getBool("now_move"), !airborne);
    EXPECT_EQ(hero.audioMove->isPlaying(), !airborne);

    hero.BtnMove(1);
    w.frames(1);
    EXPECT_FALSE(hero.IsRight);
    EXPECT_NEAR(hero.FirePos->transform().right().x, 1, 1e-5f);
    // A command of 0 moves nothing and turns nothing, but counts as a move command.
    hero.BtnMove(0);
    const float x0 = w.heroPos().x;
    w.frames(3);
    EXPECT_TRUE(hero.move);
    EXPECT_FALSE(hero.IsRight);
    EXPECT_NEAR(w.heroPos().x, x0, 1e-4f);
  }
}

TEST(HeroKeys, ActionKeysSetTheirTriggersAndDashOnlyOnTheGround) {
  struct Case {
    const char* name;
    int key;
    bool airborne;
    const char* trigger;  // set by the key, or nullptr
    bool myAttack, dash;
  };
  const Case cases[] = {
      {"right mouse button", KeyCode::Mouse1, false, nullptr, true, false},
      {"Q", KeyCode::Q, false, "Block", true, false},
      {"1", KeyCode::Alpha1, false, "Cast", true, false},
      {"left control", KeyCode::LeftControl, false, "Dash", false, true},
      {"left control in the air", KeyCode::LeftControl, true, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    w.anim().setEnabled(false);  // keeps the triggers visible instead of taking them
    if (c.airborne) {
      hero.transform().setPosition({0, 60, 0});
      w.frames(2);
    }
    w.rt().input().queue(InputEvent::keyDown(c.key));
    w.frames(1);
    for (const char* t : {"Block", "Cast", "Dash"}) EXPECT_EQ(w.anim().getBool(t), c.trigger && std::string(t) == c.trigger) << t;
    EXPECT_EQ(hero.MyAttack, c.myAttack);
    EXPECT_EQ(hero.move, c.dash);
    EXPECT_FLOAT_EQ(hero.direction, c.dash ? 1.0f : 0.0f);  // the side it faces
    EXPECT_EQ(hero.dashAnim->activeSelf(), c.dash);
    // The next step without a key clears the attack mark.
    w.frames(1);
    EXPECT_FALSE(hero.MyAttack);
  }
}

TEST(HeroKeys, DashButtonWorksOnTheGroundOnly) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  w.anim().setEnabled(false);
  hero.transform().setPosition({0, 60, 0});
  w.frames(2);
  hero.BtnDash();
  EXPECT_FALSE(w.anim().getBool("Dash"));
  ASSERT_TRUE(w.runUntil([&] { return hero.IsGround; }, 400));
  hero.BtnDash();
  EXPECT_TRUE(w.anim().getBool("Dash"));
  EXPECT_FALSE(hero.move);  // the button gives no direction of its own
}

TEST(HeroShop, TheShopPanelHoldsTheHeroStillButStillEndsItsJump) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  SceneObject& shop = w.rt().createObject("Shop");
  SceneObject& panel = w.rt().createObject("Panel", &shop);
  CharacterEditor& editor = shop.addComponent<CharacterEditor>();
  editor.setEnabled(false);  // only its panel matters here
  editor.mainPanel = panel.ref();
  ASSERT_EQ(CharacterEditor::shared().me.get(), &editor);

  hero.BtnMove(1);
  hero.Jump = true;
  hero.MaxJump->transform().setPosition(hero.transform().position() - glm::vec3(0, 0.5f, 0));
  w.coins().setCollectedHealths(0);  // the frame update holds still too: no game over
  const int loads = w.rt().scenes().loadCount();
  w.frames(20);
  EXPECT_FALSE(hero.Jump);  // the ceiling test comes before the suspension
  EXPECT_NEAR(w.heroPos().x, 0, 1e-4f);
  EXPECT_EQ(w.rt().scenes().loadCount(), loads);

  w.coins().setCollectedHealths(3);
  panel.setActive(false);
  w.frames(20);
  EXPECT_GT(w.heroPos().x, 2);
}

}  // namespace
}  // namespace ashblade
