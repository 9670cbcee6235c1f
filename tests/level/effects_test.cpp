// The reward-star effects and the pulsing outline, against game time: the star's blink is the
// same for every star at a given moment, it drifts along its own up axis and lives 4 s; the
// spawner makes one star at once and one every 1.5 s inside the view; the outline's green sweeps
// 0 -> 1 -> 0 every 2 s.

#include <gtest/gtest.h>

#include "level/color_change.h"
#include "level/ping_pong.h"
#include "level/spawn_star.h"
#include "level/star_anim.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/outline.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

/// Frames of 0.25 s, so that game times land exactly on the values under test.
constexpr double kQuarter = 0.25;

/// Runs quarter-second frames until game time (as seen inside the frame) is `t`.
void runTo(Runtime& rt, double t) {
  while (rt.time().time() < t - 1e-9) rt.frame(kQuarter);
}

TEST(StarAnim, BlinksWithGameTimeDriftsUpItsAxisAndLivesFourSeconds) {
  auto rt = testing::makeRuntime();
  std::string error;
  auto asset = rt->loadTemplate("templates/star.json", error);
  ASSERT_TRUE(asset) << error;
  Template star(asset);
  // One upright star and one turned by 90 degrees, which drifts along world -x.
  Ref<SceneObject> upright = rt->instantiate(star, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  Ref<SceneObject> turned = rt->instantiate(star, {5, 0, 0}, eulerDegrees({0, 0, 90}));
  ASSERT_TRUE(upright && turned);
  const struct {
    double time;
    float alpha;
  } table[] = {{1, 0.25f}, {2, 0.5f}, {4, 1}, {6, 0.5f}};
  for (const auto& row : table) {
    runTo(*rt, row.time);
    rt->frame(kQuarter);
    // The frame just run saw game time row.time + 0 or + 0.25; compare with what it saw.
    const double seen = rt->time().time();
    SCOPED_TRACE(seen);
    if (!upright) break;
    EXPECT_NEAR(upright->getComponent<StarAnim>()->_sprite->color.a, pingPong(seen * 0.25, 1), 1e-6f);
    EXPECT_NEAR(turned->getComponent<StarAnim>()->_sprite->color.a, pingPong(seen * 0.25, 1), 1e-6f);
  }
  EXPECT_FLOAT_EQ(pingPong(2 * 0.25, 1), 0.5f);
  EXPECT_FLOAT_EQ(pingPong(4 * 0.25, 1), 1.0f);
  EXPECT_FLOAT_EQ(pingPong(6 * 0.25, 1), 0.5f);
  EXPECT_FLOAT_EQ(pingPong(8 * 0.25, 1), 0.0f);
}

TEST(StarAnim, DriftAndLifetime) {
  auto rt = testing::makeRuntime();
  std::string error;
  Template star(rt->loadTemplate("templates/star.json", error));
  Ref<SceneObject> upright = rt->instantiate(star, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  Ref<SceneObject> turned = rt->instantiate(star, {5, 0, 0}, eulerDegrees({0, 0, 90}));
  for (int i = 0; i < 8; ++i) rt->frame(kQuarter);  // 2 s
  EXPECT_NEAR(upright->transform().position().y, 0.2f, 1e-4f);
  EXPECT_NEAR(upright->transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(turned->transform().position().x, 5 - 0.2f, 1e-4f);
  EXPECT_NEAR(turned->transform().position().y, 0, 1e-5f);
  for (int i = 0; i < 8; ++i) rt->frame(kQuarter);  // 4 s
  EXPECT_TRUE(upright) << "started at 0.25 s, it lives until 4.25 s";
  rt->frame(kQuarter);
  rt->frame(kQuarter);
  EXPECT_FALSE(upright);
  EXPECT_FALSE(turned);
}

TEST(SpawnStar, OneStarAtOnceThenOneEveryOneAndAHalfSecondsInsideTheView) {
  auto rt = testing::makeRuntime();
  SceneObject& cam = rt->createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({3, 2, -10});
  auto& camera = cam.addComponent<Camera>();
  SceneObject& spawner = rt->createObject("Spawner");
  auto& spawn = spawner.addComponent<SpawnStar>();
  std::string error;
  spawn.star = Template(rt->loadTemplate("templates/star.json", error));
  auto count = [&] { return rt->findAll<StarAnim>().size(); };
  auto runTo = [&](double t) {
    while (rt->time().time() < t - 1e-9) rt->frame(kQuarter);
  };
  runTo(0.25);  // the spawner starts: the first star at once
  EXPECT_EQ(count(), 1u);
  runTo(1.5);
  EXPECT_EQ(count(), 1u);
  runTo(1.75);
  EXPECT_EQ(count(), 2u);
  runTo(3.0);
  EXPECT_EQ(count(), 2u);
  runTo(3.25);
  EXPECT_EQ(count(), 3u);
  WorldBox view = camera.viewRect();
  for (const Ref<StarAnim>& s : rt->findAll<StarAnim>()) {
    glm::vec3 p = s->transform().position();
    EXPECT_GE(p.x, view.min.x - 0.5f);
    EXPECT_LE(p.x, view.max.x + 0.5f);
    EXPECT_GE(p.y, view.min.y - 0.5f);
    EXPECT_LE(p.y, view.max.y + 0.5f);
    EXPECT_NEAR(p.z, -10 + camera.farClipPlane / 2, 1e-3f);
  }
  runTo(5.0);  // stars live 4 s each
  EXPECT_EQ(count(), 3u) << "made at 0.25, 1.75, 3.25 and 4.75 s; the first went at 4.25 s";
}

TEST(SpawnStar, WithoutACameraTheRoutineEndsWithALoggedError) {
  testing::ExpectErrorLog expected("SpawnStar");
  auto rt = testing::makeRuntime();
  auto& spawn = rt->createObject("Spawner").addComponent<SpawnStar>();
  std::string error;
  spawn.star = Template(rt->loadTemplate("templates/star.json", error));
  rt->runFrames(200);
  EXPECT_TRUE(rt->findAll<StarAnim>().empty());
  EXPECT_EQ(rt->log().count(LogLevel::Error, "SpawnStar"), 1u);
}

TEST(ColorChange, OutlineGreenSweepsEveryTwoSeconds) {
  auto rt = testing::makeRuntime();
  SceneObject& label = rt->createObject("Label");
  auto& outline = label.addComponent<Outline>();
  outline.setEffectColor({0.2f, 0.9f, 0.4f, 0.7f});
  label.addComponent<ColorChange>();
  const struct {
    double time;
    float green;
  } table[] = {{0.5, 0.5f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {2.5, 0.5f}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.time);
    // Land the frame on exactly that game time.
    while (rt->time().time() < row.time - 1e-9) rt->frame(kQuarter);
    ASSERT_NEAR(rt->time().time(), row.time, 1e-9);
    EXPECT_NEAR(outline.effectColor().g, row.green, 1e-6f);
    EXPECT_FLOAT_EQ(outline.effectColor().r, 0.2f);
    EXPECT_FLOAT_EQ(outline.effectColor().b, 0.4f);
    EXPECT_FLOAT_EQ(outline.effectColor().a, 0.7f);
  }
}

}  // namespace
}  // namespace ashblade
