// World and local transforms, re-parenting and the 180-degree turn that makes characters face
// the other side.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                        << b.y << "," << b.z;
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& platform = rt->createObject("Platform");
  platform.transform().setPosition({10, 2, 0});
  platform.transform().setLocalRotation(eulerDegrees({0, 0, 90}));
  platform.transform().setLocalScale({2, 2, 1});
  SceneObject& hero = rt->createObject("Hero");
  hero.transform().setPosition({11, 5, 0});
  hero.setParent(&platform);
  expectNear(hero.transform().position(), {11, 5, 0});
  expectNear(hero.transform().lossyScale(), {1, 1, 1});
  platform.transform().translate({1, 0, 0}, Space::World);
  expectNear(hero.transform().position(), {12, 5, 0});  // carried along
  hero.setParent(nullptr);
  expectNear(hero.transform().position(), {12, 5, 0});
  EXPECT_EQ(rt->liveRoots().back(), &hero);
}

TEST(Transform, HalfTurnAboutYMirrorsChildrenAndTheRightAxis) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& hero = rt->createObject("Hero");
  hero.transform().setPosition({5, 0, 0});
  SceneObject& muzzle = rt->createObject("Muzzle", &hero);
  muzzle.transform().setLocalPosition({1, 0.5f, 0});
  expectNear(muzzle.transform().right(), {1, 0, 0});
  hero.transform().rotate({0, 180, 0});
  expectNear(muzzle.transform().position(), {4, 0.5f, 0});
  expectNear(muzzle.transform().right(), {-1, 0, 0});
  hero.transform().rotate({0, 180, 0});
  expectNear(muzzle.transform().position(), {6, 0.5f, 0});
}

TEST(Transform, TranslateSelfFollowsTheObjectsOwnAxes) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& star = rt->createObject("Star");
  star.transform().setLocalRotation(eulerDegrees({0, 0, 90}));
  star.transform().translate({0, 1, 0});  // "up" of a star turned by 90 degrees is world -x
  expectNear(star.transform().position(), {-1, 0, 0});
}

TEST(Transform, ZeroScaleParentDoesNotBreakWorldPositions) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& hero = rt->createObject("Hero");
  hero.transform().setLocalScale({0.6f, 0.6f, 0});
  SceneObject& body = rt->createObject("Body", &hero);
  body.transform().setPosition({3, 3, 0});
  expectNear(body.transform().position(), {3, 3, 0});
}

}  // namespace
}  // namespace ashblade
