// Which sprites the cameras see (and the onBecameInvisible callback), and where a sprite lands
// on the screen when its object is moved, scaled, turned or mirrored.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/render_test_support.h"
#include "support/test_runtime.h"
#include "support/case_name.h"

namespace ashblade {
namespace {

class InvisibleCounter : public Component {
 public:
  int calls = 0;
  void onBecameInvisible() override { ++calls; }
};

// Screen 1280x592 and a camera of size 5 at the origin: the view is x in +-10.81, y in +-5.
class RenderVisibility : public ::testing::Test {
 protected:
  RenderVisibility() {
    camera = &render_testing::addCamera(*rt);
    halfWidth = camera->viewRect().max.x;
  }
  SpriteRenderer& addSprite(glm::vec3 at, const std::string& name = "Sprite") {
    SceneObject& o = rt->createObject(name);
    o.transform().setPosition(at);
    counter = &o.addComponent<InvisibleCounter>();
    return o.addComponent<SpriteRenderer>();
  }
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  Camera* camera = nullptr;
  InvisibleCounter* counter = nullptr;
  float halfWidth = 0;
};

TEST_F(RenderVisibility, LeavingTheViewCallsOnBecameInvisibleExactlyOnce) {
  SpriteRenderer& sprite = addSprite({0, 0, 0});
  rt->frame();
  ASSERT_TRUE(sprite.isVisible());
  for (int i = 0; i < 30; ++i) {
    sprite.transform().translate({1, 0, 0});
    rt->frame();
  }
  EXPECT_FALSE(sprite.isVisible());
  EXPECT_EQ(counter->calls, 1);

  // Back in view and out again (upwards this time): once more.
  sprite.transform().setPosition({0, 0, 0});
  rt->frame();
  EXPECT_TRUE(sprite.isVisible());
  sprite.transform().setPosition({0, 20, 0});
  rt->frame();
  rt->frame();
  EXPECT_EQ(counter->calls, 2);
}

TEST_F(RenderVisibility, ASpriteBornOutOfViewIsNeverTold) {
  addSprite({40, 0, 0});
  for (int i = 0; i < 5; ++i) rt->frame();
  EXPECT_EQ(counter->calls, 0);
}

TEST_F(RenderVisibility, AnyOverlapWithTheViewCountsAsSeen) {
  // Size 1, pivot in the middle: its left edge is 0.5 left of its position.
  SpriteRenderer& inside = addSprite({halfWidth + 0.4f, 0, 0}, "Edge in");
  SpriteRenderer& outside = addSprite({halfWidth + 0.6f, 0, 0}, "Edge out");
  SpriteRenderer& pivoted = addSprite({halfWidth + 0.6f, 0, 0}, "Pivot right");
  pivoted.pivot = {1, 0};  // extends to the left of its position, into view
  SpriteRenderer& scaled = addSprite({halfWidth + 2, 0, 0}, "Scaled");
  scaled.transform().setLocalScale({5, 1, 1});
  rt->frame();
  EXPECT_TRUE(inside.isVisible());
  EXPECT_FALSE(outside.isVisible());
  EXPECT_TRUE(pivoted.isVisible());
  EXPECT_TRUE(scaled.isVisible());
}

TEST_F(RenderVisibility, ClippingDistancesAndEveryCameraCount) {
  SpriteRenderer& behind = addSprite({0, 0, -10.1f}, "Behind");
  SpriteRenderer& far = addSprite({0, 0, 991}, "Too far");
  SpriteRenderer& second = addSprite({100, 0, 0}, "Seen by the second camera");
  render_testing::addCamera(*rt, {100, 0, -10}, 5, "Second camera");
  rt->frame();
  EXPECT_FALSE(behind.isVisible());
  EXPECT_FALSE(far.isVisible());
  EXPECT_TRUE(second.isVisible());
}

TEST_F(RenderVisibility, TurningOffTheLastCameraOrTheSpriteMakesItInvisible) {
  SpriteRenderer& sprite = addSprite({0, 0, 0});
  rt->frame();
  camera->object().setActive(false);
  rt->frame();
  rt->frame();
  EXPECT_EQ(counter->calls, 1);

  camera->object().setActive(true);
  rt->frame();
  ASSERT_TRUE(sprite.isVisible());
  sprite.setEnabled(false);
  rt->frame();
  EXPECT_FALSE(sprite.isVisible());
  EXPECT_EQ(counter->calls, 2);
}

TEST_F(RenderVisibility, ACallbackThatDestroysItsObjectIsSafe) {
  struct DestroyWhenGone : Component {
    void onBecameInvisible() override { runtime().destroy(object()); }
  };
  SpriteRenderer& sprite = addSprite({0, 0, 0}, "Projectile");
  sprite.object().addComponent<DestroyWhenGone>();
  rt->frame();
  sprite.transform().setPosition({50, 0, 0});
  rt->frame();
  EXPECT_FALSE(rt->findByName("Projectile"));
  rt->frame();
}

// Where a sprite is drawn: through a painter that records the calls.
class RenderPlacement : public RenderVisibility {
 protected:
  RenderPlacement() { rt->system<RenderSystem>()->setPainter(&painter); }
  ~RenderPlacement() override { rt->system<RenderSystem>()->setPainter(nullptr); }
  render_testing::DrawRecorder painter;
};

struct PoseCase {
  const char* what;
  glm::vec3 eulerDegrees;
  glm::vec3 scale;
  bool spriteFlipX;
  bool expectMirrored;
  float expectAngle;  // painter degrees, clockwise on screen
  float expectLeft;   // painter x of the drawn rectangle's left edge
};

class RenderPose : public RenderPlacement, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(RenderPose, MirrorsAndTurnsAboutTheObjectPosition) {
  // 1280 px over 21.62 units: 59.2 px per unit. The sprite's pivot is its left edge, at x = 2.
  const PoseCase& c = GetParam();
  SpriteRenderer& sprite = addSprite({2, 0, 0});
  sprite.image = "sprites/hero.png";
  sprite.size = {2, 1};
  sprite.pivot = {0, 0.5f};
  sprite.flipX = c.spriteFlipX;
  sprite.transform().setLocalRotation(eulerDegrees(c.eulerDegrees));
  sprite.transform().setLocalScale(c.scale);
  rt->frame();
  ASSERT_EQ(painter.images.size(), 1u) << c.what;
  const ImageDraw& d = painter.images[0];
  float ppu = camera->pixelsPerUnit();
  EXPECT_EQ(d.flipX, c.expectMirrored) << c.what;
  EXPECT_NEAR(std::remainder(d.angleDegrees - c.expectAngle, 360.0f), 0, 1e-3f) << c.what;
  EXPECT_NEAR(d.dest.w, 2 * ppu, 1e-2f) << c.what;
  EXPECT_NEAR(d.dest.x, 640 + c.expectLeft * ppu, 1e-2f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    RenderPoses, RenderPose,
    ::testing::Values(PoseCase{"plain", {0, 0, 0}, {1, 1, 1}, false, false, 0, 2},
                      PoseCase{"turned 180 about y", {0, 180, 0}, {1, 1, 1}, false, true, 0, 0},
                      PoseCase{"negative x scale", {0, 0, 0}, {-1, 1, 1}, false, true, 0, 0},
                      PoseCase{"sprite flipX", {0, 0, 0}, {1, 1, 1}, true, true, 0, 0},
                      PoseCase{"turned about y and flipX: mirrored twice", {0, 180, 0}, {1, 1, 1}, true, false, 0, 2},
                      PoseCase{"full turn about y", {0, 360, 0}, {1, 1, 1}, false, false, 0, 2},
                      // 90 degrees about z: the rectangle stands up, centred on x = 2.
                      PoseCase{"turned 90 about z", {0, 0, 90}, {1, 1, 1}, false, false, -90, 1},
                      PoseCase{"turned 180 about z", {0, 0, 180}, {1, 1, 1}, false, false, -180, 0}),
    testing::NameByWhat());

// A sprite drawn once is drawn anew after any change to what places it, between frames.
struct ReplaceCase {
  const char* what;
  void (*change)(SpriteRenderer& sprite, SceneObject& holder);
  bool expectMirrored;
  float expectWidth;  // world units
  float expectLeft;   // world x of the drawn rectangle's left edge
};

class RenderReplace : public RenderPlacement, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(RenderReplace, FollowsEachChangeAtTheNextFrame) {
  const ReplaceCase& c = GetParam();
  SceneObject& holder = rt->createObject("Holder");
  SpriteRenderer& sprite = addSprite({2, 0, 0});
  sprite.object().setParent(&holder);
  sprite.image = "sprites/hero.png";
  sprite.size = {2, 1};
  sprite.pivot = {0, 0.5f};
  rt->frame();
  rt->frame();  // unchanged: placed as before
  c.change(sprite, holder);
  painter.images.clear();
  rt->frame();
  ASSERT_EQ(painter.images.size(), 1u) << c.what;
  const ImageDraw& d = painter.images[0];
  float ppu = camera->pixelsPerUnit();
  EXPECT_EQ(d.flipX, c.expectMirrored) << c.what;
  EXPECT_NEAR(d.dest.w, c.expectWidth * ppu, 1e-2f) << c.what;
  EXPECT_NEAR(d.dest.x, 640 + c.expectLeft * ppu, 1e-2f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    RenderReplaces, RenderReplace,
    ::testing::Values(
        ReplaceCase{"nothing", [](SpriteRenderer&, SceneObject&) {}, false, 2, 2},
        ReplaceCase{"size", [](SpriteRenderer& s, SceneObject&) { s.size = {3, 1}; }, false, 3, 2},
        ReplaceCase{"pivot", [](SpriteRenderer& s, SceneObject&) { s.pivot = {1, 0.5f}; }, false, 2, 0},
        ReplaceCase{"flipX", [](SpriteRenderer& s, SceneObject&) { s.flipX = true; }, true, 2, 0},
        ReplaceCase{"own position", [](SpriteRenderer& s, SceneObject&) { s.transform().setLocalPosition({3, 0, 0}); },
                    false, 2, 3},
        ReplaceCase{"parent position", [](SpriteRenderer&, SceneObject& h) { h.transform().setLocalPosition({1, 0, 0}); },
                    false, 2, 3},
        ReplaceCase{"parent scale", [](SpriteRenderer&, SceneObject& h) { h.transform().setLocalScale({2, 1, 1}); },
                    false, 4, 4}),
    testing::NameByWhat());

TEST_F(RenderPlacement, DrawsBySortingOrderThenSceneOrderAfterTheBackground) {
  camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  SpriteRenderer& a = addSprite({0, 0, 0}, "A");
  SpriteRenderer& b = addSprite({1, 0, 0}, "B");
  SpriteRenderer& c = addSprite({2, 0, 0}, "C");
  addSprite({60, 0, 0}, "Out of view");
  a.sortingOrder = 2;
  b.color = Color::red();
  c.color = Color::yellow();
  rt->frame();
  // Background, then B and C (order 0, scene order), then A; nothing for the one out of view.
  ASSERT_EQ(painter.fills.size(), 4u);
  EXPECT_EQ(painter.fills[0].color, camera->backgroundColor);
  EXPECT_EQ(painter.fills[0].rect, (Rect{0, 0, 1280, 592}));
  EXPECT_EQ(painter.fills[1].color, Color::red());
  EXPECT_EQ(painter.fills[2].color, Color::yellow());
  EXPECT_EQ(painter.fills[3].color, Color::white());
}

// An object being destroyed hides everything under it until it is gone, also what was put under
// it after it was marked (and so is not marked itself).
TEST_F(RenderPlacement, NothingUnderAnObjectBeingDestroyedIsDrawn) {
  SpriteRenderer& kept = addSprite({0, 0, 0}, "Kept");
  kept.color = Color::red();
  SceneObject& doomed = rt->createObject("Doomed");
  rt->frame();
  rt->destroy(doomed);  // between frames: gone at the end of the next one
  SpriteRenderer& late = addSprite({1, 0, 0}, "Late");
  late.color = Color::yellow();
  late.object().setParent(&doomed);
  painter.fills.clear();
  rt->frame();
  ASSERT_EQ(painter.fills.size(), 2u);  // the background and Kept
  EXPECT_EQ(painter.fills[1].color, Color::red());
  EXPECT_FALSE(rt->findByName("Late"));

  // Once it is gone, whatever comes next is drawn as usual.
  addSprite({2, 0, 0}, "Next").color = Color::yellow();
  painter.fills.clear();
  rt->frame();
  ASSERT_EQ(painter.fills.size(), 3u);
  EXPECT_EQ(painter.fills[2].color, Color::yellow());
}

}  // namespace
}  // namespace ashblade
