// The Animator shows the current frame: it sets the SpriteRenderer's image and source rectangle,
// from sheet cells or listed frames, on its own object or a named child.

#include <gtest/gtest.h>

#include "platform/animation/animation_fixture.h"

namespace ashblade {
namespace {

using testing::AnimationTest;

struct AnimSpriteFrames : AnimationTest {
  AnimSpriteFrames() { animated("animation/sprites.json"); }
};

TEST_F(AnimSpriteFrames, SheetCellsBecomeSourceRectangles) {
  // Cells 5, 6, 7 of a 4-column sheet of 32x48 frames, 0.25 s each, looping.
  const Rect expected[] = {{32, 48, 32, 48}, {64, 48, 32, 48}, {96, 48, 32, 48}, {32, 48, 32, 48}};
  frames({0.125});
  for (const Rect& r : expected) {
    EXPECT_EQ(renderer->image, "sprites/hero.png");
    EXPECT_EQ(renderer->source, r) << renderer->source.x << "," << renderer->source.y;
    frames({0.25});
  }
}

TEST_F(AnimSpriteFrames, ListedFramesSetImageAndHoldTheLastFrame) {
  animator->play("Open");
  EXPECT_EQ(renderer->image, "sprites/chest_closed.png");  // shown at once
  EXPECT_EQ(renderer->source, Rect{});                    // whole image
  frames({0.25});
  EXPECT_EQ(renderer->image, "sprites/chest_open.png");
  EXPECT_EQ(renderer->source, (Rect{0, 0, 16, 16}));
  frames(4, 0.25);
  EXPECT_EQ(renderer->image, "sprites/chest_open.png");
}

TEST_F(AnimSpriteFrames, StateSpeedAndPerFrameDurationsSetTheTiming) {
  // Dash: frames of 0.125 s and 0.375 s at state speed 2, so the first shows for 0.0625 s.
  animator->play("Dash");
  frames({0.05});
  EXPECT_EQ(renderer->source.x, 0);
  frames({0.05});
  EXPECT_EQ(renderer->source.x, 32);
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.4, 1e-6);
}

TEST(AnimSpriteTarget, ChildPathNamesTheRendererAndAMissingOneIsReportedOnce) {
  auto rt = testing::makeRuntime({.contentDir = testing::fixture(""), .installGame = false});
  SceneObject& hero = rt->createObject("Hero");
  SpriteRenderer& body = rt->createObject("Body", &hero).addComponent<SpriteRenderer>();
  Animator& a = hero.addComponent<Animator>();
  a.controller = "animation/sprites.json";
  a.sprite = "Body";
  rt->frame(0.1);
  EXPECT_EQ(body.source, (Rect{32, 48, 32, 48}));

  a.sprite = "Cape";
  rt->runFrames(3);
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "Animator on \"Hero\": no SpriteRenderer on child \"Cape\""), 1u);
  EXPECT_EQ(a.currentStateName(), "Walk");  // still animating
}

}  // namespace
}  // namespace ashblade
