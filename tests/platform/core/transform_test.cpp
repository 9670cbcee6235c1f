// World and local transforms, re-parenting, the 180-degree turn that makes characters face
// the other side, and stamps that tell whether a world matrix may have changed.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/world_stamp.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                        << b.y << "," << b.z;
}

// The world matrix an object should have, from the local values up its parent chain.
glm::mat4 expectedWorld(const SceneObject& o) {
  const Transform& t = o.transform();
  glm::mat4 local = glm::mat4_cast(t.localRotation());
  for (int axis = 0; axis < 3; ++axis) local[axis] *= t.localScale()[axis];
  local[3] = glm::vec4(t.localPosition(), 1.0f);
  return o.parent() ? expectedWorld(*o.parent()) * local : local;
}

TEST(Transform, CachedWorldMatricesFollowEveryChangeUpTheChain) {
  struct Case {
    const char* change;
    void (*apply)(SceneObject& top, SceneObject& middle, SceneObject& other);
  };
  const Case cases[] = {
      {"top moved", [](SceneObject& t, SceneObject&, SceneObject&) { t.transform().setLocalPosition({4, 1, 0}); }},
      {"top moved in world space", [](SceneObject& t, SceneObject&, SceneObject&) { t.transform().setPosition({-2, 7, 0}); }},
      {"top scaled", [](SceneObject& t, SceneObject&, SceneObject&) { t.transform().setLocalScale({2, 3, 1}); }},
      {"middle turned about itself", [](SceneObject&, SceneObject& m, SceneObject&) { m.transform().rotate({0, 0, 30}); }},
      {"middle turned in the world", [](SceneObject&, SceneObject& m, SceneObject&) { m.transform().rotate({0, 180, 0}, Space::World); }},
      {"middle given a world rotation", [](SceneObject&, SceneObject& m, SceneObject&) { m.transform().setRotation(eulerDegrees({0, 0, 45})); }},
      {"middle re-parented, local kept", [](SceneObject&, SceneObject& m, SceneObject& o) { m.setParent(&o, false); }},
      {"middle made a root, local kept", [](SceneObject&, SceneObject& m, SceneObject&) { m.setParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto rt = testing::makeRuntime({.installGame = false});
    SceneObject& top = rt->createObject("Top");
    SceneObject& middle = rt->createObject("Middle", &top);
    SceneObject& leaf = rt->createObject("Leaf", &middle);
    SceneObject& other = rt->createObject("Other");
    top.transform().setLocalPosition({1, 2, 0});
    middle.transform().setLocalPosition({0, 1, 0});
    middle.transform().setLocalRotation(eulerDegrees({0, 0, 90}));
    leaf.transform().setLocalPosition({3, 0, 0});
    other.transform().setLocalPosition({10, 0, 0});
    other.transform().setLocalScale({0.5f, 0.5f, 1});
    // Read the leaf (caching the whole chain), then only the middle: the leaf stays stale below a
    // freshly read middle, which is where a cache that stops early goes wrong.
    (void)leaf.transform().localToWorld();
    std::uint32_t before = leaf.transform().worldVersion();
    c.apply(top, middle, other);
    (void)middle.transform().localToWorld();
    c.apply(top, middle, other);
    EXPECT_NE(leaf.transform().worldVersion(), before);
    glm::mat4 got = leaf.transform().localToWorld();
    glm::mat4 want = expectedWorld(leaf);
    for (int i = 0; i < 4; ++i) expectNear(glm::vec3(got[i]), glm::vec3(want[i]));
    expectNear(leaf.transform().position(), glm::vec3(want[3]));
  }
}

// A stamp taken while the leaf's world matrix is stale (its position read through the parent
// only, as scripts do) must still see every later change above or at the leaf, and any object
// going; changes elsewhere leave it quiet.
TEST(Transform, AStampSeesEveryChangeToItsWorldMatrixAndNoOtherChange) {
  struct Case {
    const char* change;
    void (*apply)(Runtime& rt, SceneObject& top, SceneObject& leaf, SceneObject& other);
    bool seen;
  };
  const Case cases[] = {
      {"nothing", [](Runtime&, SceneObject&, SceneObject&, SceneObject&) {}, false},
      {"another object moved", [](Runtime&, SceneObject&, SceneObject&, SceneObject& o) { o.transform().setLocalPosition({9, 9, 0}); }, false},
      {"the leaf moved to where it is", [](Runtime&, SceneObject&, SceneObject& l, SceneObject&) { l.transform().setLocalPosition({3, 0, 0}); }, false},
      {"the leaf moved", [](Runtime&, SceneObject&, SceneObject& l, SceneObject&) { l.transform().setLocalPosition({4, 0, 0}); }, true},
      {"the leaf moved twice", [](Runtime&, SceneObject&, SceneObject& l, SceneObject&) {
         l.transform().setLocalPosition({4, 0, 0});
         l.transform().setLocalPosition({3, 0, 0});
       }, true},
      {"the leaf turned", [](Runtime&, SceneObject&, SceneObject& l, SceneObject&) { l.transform().rotate({0, 180, 0}); }, true},
      {"the top moved", [](Runtime&, SceneObject& t, SceneObject&, SceneObject&) { t.transform().setLocalPosition({0, 5, 0}); }, true},
      {"the leaf re-parented", [](Runtime&, SceneObject&, SceneObject& l, SceneObject& o) { l.setParent(&o, false); }, true},
      {"another object destroyed", [](Runtime& rt, SceneObject&, SceneObject&, SceneObject& o) {
         rt.world().destroy(o);
         rt.frame();
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto rt = testing::makeRuntime({.installGame = false});
    SceneObject& top = rt->createObject("Top");
    SceneObject& leaf = rt->createObject("Leaf", &top);
    SceneObject& other = rt->createObject("Other");
    leaf.transform().setLocalPosition({3, 0, 0});
    (void)leaf.transform().position();  // computes the top's matrix, not the leaf's
    WorldStamp stamp;
    EXPECT_TRUE(stamp.changed(leaf.transform()));  // never stamped
    stamp.stamp(leaf.transform());
    EXPECT_FALSE(stamp.changed(leaf.transform()));
    EXPECT_TRUE(stamp.changed(top.transform()));  // another transform
    c.apply(*rt, top, leaf, other);
    EXPECT_EQ(stamp.changed(leaf.transform()), c.seen);
  }
}

// A watch is told each time the world matrix goes stale (its version changes), and only then.
TEST(Transform, WatchesAreToldWhenTheWorldMatrixGoesStaleUntilRemoved) {
  struct Counter : Transform::Watch {
    int told = 0;
    Counter() {
      changed = [](Transform::Watch& w) { ++static_cast<Counter&>(w).told; };
    }
  };
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& parent = rt->createObject("Parent");
  SceneObject& child = rt->createObject("Child", &parent);
  SceneObject& other = rt->createObject("Other");
  Counter a, b;
  Transform& t = child.transform();
  t.addWatch(a);
  t.addWatch(b);
  (void)t.localToWorld();
  const std::uint32_t start = t.worldVersion();
  t.setLocalPosition(t.localPosition());  // the same value: nothing changes
  EXPECT_EQ(a.told, 0);
  t.setLocalPosition({1, 0, 0});
  t.setLocalScale({2, 2, 1});  // still stale: not told again
  EXPECT_EQ(a.told, 1);
  (void)t.localToWorld();
  parent.transform().setLocalPosition({0, 3, 0});  // from above
  EXPECT_EQ(a.told, 2);
  (void)t.localToWorld();
  child.setParent(&other);  // a new parent (and the local values that keep the world pose)
  EXPECT_GT(a.told, 2);
  EXPECT_EQ(a.told, static_cast<int>(t.worldVersion() - start));
  EXPECT_EQ(b.told, a.told);
  t.removeWatch(b);
  (void)t.localToWorld();
  const int before = a.told;
  t.rotate({0, 0, 10});
  EXPECT_EQ(a.told, before + 1);
  EXPECT_EQ(b.told, before);
  t.removeWatch(a);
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
