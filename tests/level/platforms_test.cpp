// Carrying, moving, sinking and fast surfaces on a real level with the hero.

#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "level/crash_platform.h"
#include "level/game_scene.h"
#include "level/platform_move.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace ashblade {
namespace {

using testing::GameScene;
using testing::GameSceneDef;

// The text of `fields` is pasted in as the value of "Deck:PlatformMove", so it must be a complete
// JSON object such as { "speed": 2 }. The lift stands at (10, 3), clear of the hero's start at x =
// 0, so nothing rides it until a test places the hero there.
std::string lift(const std::string& fields) {
  return R"({ "name": "Lift", "template": "templates/platform_move.json", "position": [10, 3],
              "set": { "Deck:PlatformMove": )" + fields + " } }";
}

// Adoption is read from the hero's parent: the deck while it stands there, ReSpawn once contact
// ends. With frames of 1/61 s, 30 frames at speed 2 carry the deck about 0.98 units, hence the
// bound of 0.9.
TEST(PlatformMove, CarriesTheHeroAndHandsItBackToTheRespawnPoint) {
  GameScene scene({.objects = {lift(R"({ "speed": 2 })")}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  SceneObject& deck = scene.object("Lift/Deck");
  scene.placeHero({10, 3.25f});
  // placeHero moves only the transform, and the body follows at the next physics step, so the
  // contact that adopts the hero comes some frames later and has to be waited for.
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero().object().parent() == &deck; }, 30));

  const float heroX = scene.hero().transform().position().x, deckX = deck.transform().position().x;
  scene.frames(30);
  const float moved = deck.transform().position().x - deckX;
  EXPECT_GT(moved, 0.9f);
  EXPECT_NEAR(scene.hero().transform().position().x - heroX, moved, 0.05f);

  scene.placeHero({-10, 0.05f});  // off the platform: the contact ends
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero().object().parent() == &scene.object("ReSpawn"); }, 10));
  EXPECT_EQ(scene.errors(), "");
}

// 200 frames last about 3.28 s, which at speed 3 is 9.8 units of travel: the 6 units out and part
// of the way back, so one turn falls inside the loop. A frame moves the deck about 0.05 units, so
// sampling once a frame cannot step over the last tenth before the end.
TEST(PlatformMove, SwingsBetweenItsEndsTurningWithinATenth) {
  GameScene scene({.objects = {lift(R"({ "speed": 3 })")}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  auto& move = scene.component<PlatformMove>("Lift/Deck");
  EXPECT_EQ(move.posA, glm::vec3(0, 0, 0));
  EXPECT_EQ(move.posB, glm::vec3(6, 0, 0));  // from the End marker
  float farthest = 0;
  bool turned = false;
  for (int i = 0; i < 200; ++i) {
    scene.frames(1);
    float x = move.childTransform->transform().localPosition().x;
    farthest = std::max(farthest, x);
    // Kept once seen, because the target is compared anew in each frame and would change again at
    // the other end.
    turned = turned || move.nexPoss == move.posA;
  }
  EXPECT_TRUE(turned);
  EXPECT_GE(farthest, 5.9f);
  EXPECT_LE(farthest, 6.0f);
}

TEST(PlatformMove, StopAndGoCycle) {
  struct Case {
    const char* name;
    const char* fields;
    std::vector<std::pair<double, float>> changes;  // game time of each speed change, new speed
  };
  // The times are game seconds from the scene's start. After the first stop the pattern repeats
  // every 5 s: 3 s standing, then 2 s at 0.4, which gives 5, 8, 10, 13 and 15. The loop below runs
  // 16 s, just past the last change.
  const Case cases[] = {
      {"runs 5 s, stands 3 s, runs at 0.4 for 2 s",
       R"({ "speed": 2, "isBarrier": true })",
       {{5, 0}, {8, 0.4f}, {10, 0}, {13, 0.4f}, {15, 0}}},
      {"a scene speed of 0 starts at 0.4 once the clock reaches 3 s",
       R"({ "speed": 0, "isBarrier": true })",
       {{3, 0.4f}, {5, 0}, {8, 0.4f}, {10, 0}, {13, 0.4f}, {15, 0}}},
      {"without the cycle the speed stays", R"({ "speed": 2 })", {}},
  };
  const double frame = 1.0 / 61.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene scene({.objects = {lift(c.fields)}});
    ASSERT_TRUE(scene.loaded) << scene.error;
    auto& move = scene.component<PlatformMove>("Lift/Deck");
    Transform& deck = move.childTransform->transform();
    std::vector<std::pair<double, float>> seen;
    // Read before the first frame, so the starting speed is not itself recorded as a change.
    float speed = move.speed;
    for (int i = 1; i <= 16 * 61; ++i) {
      glm::vec3 before = deck.localPosition();
      scene.frames(1);
      // The assignment inside the call records the new speed and also makes it the one to compare
      // with from now on, so each change is stored once.
      if (move.speed != speed) seen.emplace_back(i * frame, speed = move.speed);
      // The speed is read after the frame but the position before it, so the very frame that sets
      // the speed to 0 must already leave the deck where it was.
      if (move.speed == 0) {
        EXPECT_EQ(deck.localPosition(), before) << "a stopped platform moved at frame " << i;
      }
    }
    // This has to stop the case on a mismatch, since the loop below indexes both lists with the
    // same k. The case without the cycle expects an empty list.
    ASSERT_EQ(seen.size(), c.changes.size());
    for (std::size_t k = 0; k < seen.size(); ++k) {
      // Each change comes in the first frame at or past its time (float clocks: within a frame).
      EXPECT_NEAR(seen[k].first, c.changes[k].first, 1.5 * frame) << "change " << k;
      EXPECT_FLOAT_EQ(seen[k].second, c.changes[k].second) << "change " << k;
    }
  }
}

// At speed 1 a physics step of 0.02 s moves the deck 0.02 units. Frames of 1/61 s are shorter than
// a step, so now and then a frame holds none, and the deck must stand still in it. On the way back
// the deck moves by frame time instead, about 0.0164 units a frame.
TEST(PlatformMove, StoodOnPlatformMovesOnlyInPhysicsStepsAndReturnsWhenLeft) {
  GameScene scene({.objects = {lift(R"({ "speed": 1, "DestoyPlatform": true })")}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  SceneObject& deck = scene.object("Lift/Deck");
  PhysicsWorld& physics = *scene.rt->system<PhysicsWorld>();
  scene.frames(30);
  EXPECT_EQ(deck.transform().localPosition().x, 0) << "nobody on it: it rests at A";

  scene.placeHero({10, 3.25f});
  ASSERT_TRUE(scene.runUntil([&] { return deck.transform().localPosition().x > 0; }, 30));
  int framesWithoutStep = 0;
  for (int i = 0; i < 40; ++i) {
    const float before = deck.transform().localPosition().x;
    const auto steps = physics.stepCount();
    scene.frames(1);
    const auto took = physics.stepCount() - steps;
    const float moved = deck.transform().localPosition().x - before;
    framesWithoutStep += took == 0;
    EXPECT_NEAR(moved, 0.02f * took, 1e-5f) << "frame " << i << " with " << took << " physics steps";
  }
  // Proves that the loop met frames without a step; otherwise movement by step and movement by
  // frame could not be told apart.
  EXPECT_GT(framesWithoutStep, 0);
  EXPECT_NE(scene.hero().object().parent(), &deck) << "this mode never adopts the hero";

  scene.placeHero({-10, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero().object().parent() == &scene.object("ReSpawn"); }, 10));
  // Back to A in the frame updates, one frame's travel each.
  const float from = deck.transform().localPosition().x;
  scene.frames(1);
  EXPECT_NEAR(from - deck.transform().localPosition().x, 1.0f / 61.0f, 1e-5f);
  // The comparison with 0 is exact, so the deck has to land on A itself and not merely come near
  // it.
  ASSERT_TRUE(scene.runUntil([&] { return deck.transform().localPosition().x == 0; }, 200));
  EXPECT_EQ(scene.errors(), "");
}

// A lift that moves while stood on goes back to its start however the hero leaves it. The lift
// rises from the ground at x = 10 (its deck spans 8.5 to 11.5) up to 3 units; the hero, at its
// size in a level, rides it part way up or, for the ledge, to the top.
enum class LeaveLift { WalkOffLeft, WalkOffRight, OntoTheLedge, JumpOff, Dies, IntoAFallZone };

struct LeaveLiftCase {
  const char* name;
  LeaveLift way;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LeaveLiftCase. Failure output then shows the case name instead of raw bytes.
void PrintTo(const LeaveLiftCase& c, std::ostream* os) { *os << c.name; }

class LiftLeft : public ::testing::TestWithParam<LeaveLiftCase> {};

// Every offset gets a fresh scene, so no contact or deck position carries over. Each round has the
// hero ride up, leave in the given way, and then checks that the deck comes back to posA and stays
// there.
TEST_P(LiftLeft, GoesBackToItsStart) {
  const LeaveLift way = GetParam().way;
  // Where the hero's last step on the deck falls decides whether its body or its ground sensor
  // leaves the deck first; the start offsets try the phases of a 0.14-unit step.
  for (float offset : {0.0f, 0.03f, 0.06f, 0.09f, 0.12f}) {
    SCOPED_TRACE("hero placed " + std::to_string(offset) + " right of the middle");
    // Clearing _transformB lets the authored posB stand, which turns the sideways lift into a
    // rising one; with the End marker in place posB would be taken from it, as in the swing test.
    std::vector<std::string> objects = {R"({ "name": "Lift", "template": "templates/platform_move.json",
        "position": [10, 0.2], "set": { "Deck:PlatformMove": { "speed": 2, "DestoyPlatform": true,
        "_transformB": null, "posB": [0, 3, 0] } } })"};
    // The ledge spans x from 11.7 to 19.7 with its top at 3.2. The deck's right edge is at 11.5,
    // so the hero crosses a gap of 0.2.
    if (way == LeaveLift::OntoTheLedge)  // as in a level: a little below and beside the deck at the top
      objects.push_back(R"({ "name": "Ledge", "tag": "Ground", "layer": "Ground", "position": [15.7, 1.6],
          "components": [ { "type": "BoxCollider2D", "fields": { "size": [8, 3.2] } } ] })");
    if (way == LeaveLift::IntoAFallZone)
      objects.push_back(R"({ "name": "Pit", "template": "templates/fall_zone.json", "position": [6.5, 1],
          "set": { "DownPlayer": { "ReSpawn": "ReSpawn" }, "BoxCollider2D": { "size": [3, 1] } } })");
    // Frames as long as the physics step give one step each, so the offsets above alone decide the
    // phase in which the hero reaches the edge.
    GameScene scene({.objects = objects, .frameSeconds = 0.02});
    ASSERT_TRUE(scene.loaded) << scene.error;
    PlayerControl& hero = scene.hero();
    hero.transform().setLocalScale({0.6f, 0.6f, 0});
    scene.frames(1);
    auto& move = scene.component<PlatformMove>("Lift/Deck");
    Transform& deck = move.childTransform->transform();

    scene.placeHero({10 + offset, 0.5f});
    // Leaving part way needs a deck still on its way up. From 1.5, the 30 frames below add 0.6 s
    // at speed 2, or 1.2 units, which is about 2.7 and short of the end at 3. The ledge can only
    // be walked onto from the top.
    const float rideTo = way == LeaveLift::OntoTheLedge ? 3.0f : 1.5f;
    ASSERT_TRUE(scene.runUntil([&] { return deck.localPosition().y >= rideTo; }, 400)) << "the lift did not rise";
    scene.frames(30);
    switch (way) {
      case LeaveLift::WalkOffLeft:
      case LeaveLift::IntoAFallZone: hero.BtnMove(-1); break;
      case LeaveLift::WalkOffRight:
      case LeaveLift::OntoTheLedge: hero.BtnMove(1); break;
      case LeaveLift::JumpOff:
        hero.BtnJump();
        hero.BtnMove(-1);
        break;
      case LeaveLift::Dies: hero.Death(); break;
    }
    // The deck reaches 1.5 units to each side of x = 10, so 2.5 is a full unit past its edge. A
    // hero sent back to the respawn point at x = 0 meets the condition too, which covers the ways
    // that end in death.
    ASSERT_TRUE(scene.runUntil([&] { return std::abs(hero.transform().position().x - 10) > 2.5f; }, 200))
        << "the hero did not leave the lift";
    hero.BtnStopMove();
    // The way back is at most 3 units, 1.5 s at speed 2, so 200 frames of 0.02 s leave ample time.
    // A failure here does not end the test, and the remaining offsets are still tried.
    EXPECT_TRUE(scene.runUntil([&] { return deck.localPosition() == move.posA; }, 200))
        << "after four seconds the lift stands at " << deck.localPosition().y << ", heading for " << move.nexPoss.y;
    scene.frames(50);
    EXPECT_EQ(deck.localPosition(), move.posA) << "it left its start again with nobody on it";
    EXPECT_EQ(scene.errors(), "");
  }
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Ways, LiftLeft,
                         ::testing::Values(LeaveLiftCase{"WalkingOffItsLeftSide", LeaveLift::WalkOffLeft},
                                           LeaveLiftCase{"WalkingOffItsRightSide", LeaveLift::WalkOffRight},
                                           LeaveLiftCase{"WalkingOffTheTopOntoALedge", LeaveLift::OntoTheLedge},
                                           LeaveLiftCase{"JumpingOff", LeaveLift::JumpOff},
                                           LeaveLiftCase{"DyingOnIt", LeaveLift::Dies},
                                           LeaveLiftCase{"WalkingOffIntoAFallZone", LeaveLift::IntoAFallZone}),
                         [](const ::testing::TestParamInfo<LeaveLiftCase>& info) { return std::string(info.param.name); });

// Counts the hero-body stays the sinking platform has been told of.
class StayCounter : public Component {
 public:
  int stays = 0;
  // compareTag's result is added as 1 or 0, so contacts of other objects leave the count alone.
  void onTriggerStay(Collider& other) override { stays += other.object().compareTag("Player"); }
};

TEST(CrashPlatform, SinksByItsStepForEveryStayOfTheHeroAndStaysDown) {
  GameScene scene({.objects = {R"({ "name": "Crumble", "template": "templates/crash_platform.json", "position": [10, 2] })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  SceneObject& crumble = scene.object("Crumble");
  // Added before the first frame, so that it misses no stay that already sinks the platform.
  auto& counter = crumble.addComponent<StayCounter>();
  scene.frames(1);
  scene.placeHero({10, 2.25f});
  scene.frames(60);
  // Without enough stays the next check would pass on a platform that never moved. As an example,
  // 50 stays sink it by 0.4, from 2 to 1.6.
  ASSERT_GT(counter.stays, 30);
  EXPECT_NEAR(crumble.transform().position().y, 2 - 0.008f * counter.stays, 1e-4f);
  scene.placeHero({-10, 0.05f});
  // Read before another frame runs, so even one more sinking step after the hero is taken away
  // would break the exact comparison below.
  const float low = crumble.transform().position().y;
  scene.frames(60);
  EXPECT_EQ(crumble.transform().position().y, low);
}

TEST(FastMove, SpeedsTheHeroUpWhileTouchingAndLogsTheSpeedAtErrorLevel) {
  // The surface reports speeds as bare numbers at error level, as the game is meant to.
  testing::ExpectErrorLog fast("40");
  testing::ExpectErrorLog slow("16");
  GameScene scene({.objects = {R"({ "name": "Fast", "template": "templates/fast_move.json", "position": [10, 0.2] })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  // Compares whole lines at error level, so a longer message that merely contains the number is
  // not counted.
  auto exactLines = [&](const std::string& text) {
    int n = 0;
    for (const auto& line : scene.rt->log().lines()) n += line.level == LogLevel::Error && line.text == text;
    return n;
  };
  scene.placeHero({10, 0.45f});
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero().MoveSpeed == 40; }, 30));
  scene.frames(10);
  // Several lines within a few frames show that the speed is written throughout the contact, while
  // the single "16" further down is written once, on leaving.
  EXPECT_GE(exactLines("40"), 5);
  scene.placeHero({-10, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero().MoveSpeed == 16; }, 10));
  EXPECT_EQ(exactLines("16"), 1);

  // Anything touching it writes the line, hero or not.
  scene.rt->log().clear();
  // The crate is not the hero, so its contact logs the hero's unchanged speed of 16 and must not
  // raise it to 40.
  SceneObject& crate = scene.rt->createObject("Crate");
  crate.transform().setPosition({10, 1, 0});
  crate.addComponent<Rigidbody2D>();
  crate.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
  scene.frames(40);
  EXPECT_GE(exactLines("16"), 5);
  EXPECT_EQ(scene.hero().MoveSpeed, 16);
}

}  // namespace
}  // namespace ashblade
