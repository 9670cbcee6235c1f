// Kinematic triggers are looked at again only where something changed (a body moved, was placed,
// reshaped, added or removed); what they report must be what a look at every body at every step
// reports: the same enters, stays and exits, in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "physics_test_scene.h"
#include "platform/physics/capsule_collider2d.h"

namespace ashblade {
namespace kinematic_trigger_bookkeeping_test {

using testing::Box;
using testing::makeBox;
using testing::physics;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

/// Writes every contact callback of its object to one list shared by the whole scene.
class Journal : public Component {
 public:
  std::vector<std::string>* lines = nullptr;
  void onTriggerEnter(Collider& o) override { add("TriggerEnter", o); }
  void onTriggerStay(Collider& o) override { add("TriggerStay", o); }
  void onTriggerExit(Collider& o) override { add("TriggerExit", o); }
  void onCollisionEnter(Collider& o) override { add("CollisionEnter", o); }
  void onCollisionExit(Collider& o) override { add("CollisionExit", o); }

 private:
  void add(const char* callback, Collider& other) {
    lines->push_back(std::to_string(runtime().system<PhysicsWorld>()->stepCount()) + " " + object().name() + " " +
                     callback + " " + other.object().name());
  }
};

/// The callbacks of a busy scene of kinematic and fixed bodies (no dynamic ones, so that how often
/// bodies are woken changes nothing) over 120 steps; with `lookAtEveryBody`, the world is made to
/// look at every body again before each step.
std::vector<std::string> run(bool lookAtEveryBody) {
  std::vector<std::string> lines;
  auto rt = physicsRuntime({0, 0});
  auto journal = [&](SceneObject* o) { o->addComponent<Journal>().lines = &lines; };

  std::vector<Box> walls;
  for (int i = 0; i < 6; ++i) {
    glm::vec2 at(static_cast<float>(i % 3) * 4 - 4, static_cast<float>(i / 3) * 4 - 2);
    walls.push_back(makeBox(*rt, "Wall" + std::to_string(i), at, {1.5f + 0.5f * static_cast<float>(i), 1}, i % 2 == 0));
    journal(walls.back().object);
  }
  // Thin walls that a long capsule crosses in big steps: within one step its only overlapping
  // shape against a wall ends while another starts.
  const float posts[] = {-5.65f, 0.1f, 5.3f};
  for (int i = 0; i < 3; ++i) journal(makeBox(*rt, "Post" + std::to_string(i), {posts[i], 6}, {0.05f, 1}, false).object);
  SceneObject& capsule = rt->createObject("Capsule");
  capsule.transform().setPosition({-12, 6, 0});
  auto& capsuleBody = capsule.addComponent<Rigidbody2D>();
  capsuleBody.setBodyType(BodyType::Kinematic);
  auto& capsuleShape = capsule.addComponent<CapsuleCollider2D>();
  capsuleShape.size = glm::vec2(4, 0.5f);
  capsuleShape.vertical = false;
  capsuleShape.isTrigger = true;
  journal(&capsule);

  std::vector<Box> movers;
  for (int i = 0; i < 8; ++i) {
    glm::vec2 at(static_cast<float>(i) * 1.5f - 6, static_cast<float>(i % 3) - 1);
    movers.push_back(makeBox(*rt, "Kin" + std::to_string(i), at, {1.2f, 0.8f}, i != 3, BodyType::Kinematic));
    journal(movers.back().object);
  }
  // Some glide, the others jump about.
  movers[0].body->setVelocity({3, 0});
  movers[1].body->setVelocity({-2, 1});
  movers[6].body->setVelocity({0, -2.5f});
  std::uint32_t seed = 12345;
  auto next = [&seed](float range) {
    seed = seed * 1664525u + 1013904223u;
    return (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f) * range;
  };

  for (int step = 1; step <= 120; ++step) {
    if (step == 1) capsuleBody.setVelocity({22.5f, 0});  // 0.45 per step
    for (int i : {2, 3, 4, 5, 7})
      if ((step + i) % 3 != 0 && movers[i].object) movers[i].object->transform().setPosition({next(12), next(8), 0});
    if (step == 30) {
      rt->destroy(*movers[4].object);  // while it overlaps others
      movers[4].object = nullptr;
    }
    if (step == 45) walls[1].collider->size = glm::vec2(9, 3);
    if (step == 60) journal(makeBox(*rt, "NewWall", {0, 0}, {3, 3}, true).object);
    if (step == 75) walls[2].object->transform().setPosition({0, 1, 0});
    if (step == 90) movers[0].body->setVelocity({0, 0});  // comes to rest on whatever it is on
    if (lookAtEveryBody) physics(*rt).setLayersCollide(0, 0, true);  // as they were: a full look
    rt->frame(kDt);
  }
  return lines;
}

TEST(KinematicTriggerBookkeeping, LookingOnlyAtWhatChangedReportsWhatALookAtEveryBodyDoes) {
  std::vector<std::string> reference = run(true);
  std::vector<std::string> changedOnly = run(false);
  // The scene is busy enough to mean something: many pairs start and end, some in one step.
  std::size_t enters = 0, exits = 0;
  for (const std::string& l : reference) {
    enters += l.find("Enter") != std::string::npos;
    exits += l.find("Exit") != std::string::npos;
  }
  EXPECT_GT(enters, 60u);
  EXPECT_GT(exits, 60u);
  // The capsule's end circle leaves the first post as its middle reaches it: an exit and an enter
  // of the same pair at one step, which only ends reported before starts give.
  auto has = [&](const std::string& line) {
    return std::find(reference.begin(), reference.end(), line) != reference.end();
  };
  EXPECT_TRUE(has("11 Capsule TriggerExit Post0") && has("11 Capsule TriggerEnter Post0"));
  EXPECT_EQ(changedOnly, reference);
}

}  // namespace kinematic_trigger_bookkeeping_test
}  // namespace ashblade
