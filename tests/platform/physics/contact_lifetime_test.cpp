// Colliders leaving the simulation (destroyed, deactivated, disabled, their body disabled) end
// their contacts with exit callbacks to the partners, at once outside the contact callbacks and
// right after them inside; callbacks may destroy and deactivate objects safely.

#include <gtest/gtest.h>

#include <functional>

#include "physics_test_scene.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace contact_lifetime_test {

using testing::ContactLog;
using testing::ContactRecord;
using testing::makeBox;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

struct Overlapping {
  std::unique_ptr<Runtime> rt;
  testing::Box hero, zone;
  ContactLog* heroLog;
  ContactLog* zoneLog;
};

// A hero standing in a trigger zone for two steps (entered at step 1).
Overlapping heroInZone() {
  Overlapping s;
  s.rt = physicsRuntime({0, 0});
  s.hero = makeBox(*s.rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  s.zone = makeBox(*s.rt, "Zone", {0.5f, 0}, {1, 1}, true);
  s.heroLog = &s.hero.object->addComponent<ContactLog>();
  s.zoneLog = &s.zone.object->addComponent<ContactLog>();
  s.rt->frame(kDt);
  s.rt->frame(kDt);
  return s;
}

TEST(PhysicsContactLifetime, LeavingTheSimulationSendsExitToThePartner) {
  struct Case {
    const char* name;
    std::function<void(Overlapping&)> leave;
    bool zoneHearsExit;  // the leaving side's own components, when still active
  };
  const Case cases[] = {
      {"zone destroyed", [](Overlapping& s) { s.rt->destroy(*s.zone.object); }, false},
      {"zone deactivated", [](Overlapping& s) { s.zone.object->setActive(false); }, false},
      {"zone collider disabled", [](Overlapping& s) { s.zone.collider->setEnabled(false); }, true},
      {"hero body disabled", [](Overlapping& s) { s.hero.body->setEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Overlapping s = heroInZone();
    std::size_t heroBefore = s.heroLog->records.size();
    c.leave(s);
    s.rt->frame(kDt);  // a destruction happens at the end of this frame
    s.rt->frame(kDt);
    std::vector<ContactRecord> after(s.heroLog->records.begin() + static_cast<std::ptrdiff_t>(heroBefore),
                                     s.heroLog->records.end());
    std::erase_if(after, [](const ContactRecord& r) { return r.callback == "TriggerStay"; });
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].callback, "TriggerExit");
    EXPECT_EQ(after[0].other, "Zone");
    if (c.zoneHearsExit) {
      EXPECT_EQ(s.zoneLog->changes().back().callback, "TriggerExit");
    }
  }
}

TEST(PhysicsContactLifetime, CallbacksMayDestroyAndDeactivateTheirPartners) {
  auto rt = physicsRuntime({0, 0});
  auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  makeBox(*rt, "Coin", {0, 0}, {0.5f, 0.5f}, true);
  auto gate = makeBox(*rt, "Gate", {0.3f, 0}, {0.5f, 0.5f}, true);
  struct Collector : Component {
    void onTriggerEnter(Collider& other) override {
      if (other.object().name() == "Coin") runtime().destroy(other.object());
      if (other.object().name() == "Gate") other.object().setActive(false);
    }
  };
  hero.object->addComponent<Collector>();
  auto& log = hero.object->addComponent<ContactLog>();
  rt->frame(kDt);
  rt->frame(kDt);
  EXPECT_FALSE(rt->findByName("Coin"));
  EXPECT_FALSE(gate.object->activeInHierarchy());
  // The gate leaves right after the step's callbacks, the coin when it is destroyed at the end of
  // the frame; the second enter was still delivered after the first callback's changes.
  ASSERT_EQ(log.records.size(), 4u);
  EXPECT_EQ(log.records[0].callback, "TriggerEnter");
  EXPECT_EQ(log.records[1].callback, "TriggerEnter");
  EXPECT_NE(log.records[0].other, log.records[1].other);
  EXPECT_EQ(log.records[2], (ContactRecord{"TriggerExit", "Gate", 1}));
  EXPECT_EQ(log.records[3], (ContactRecord{"TriggerExit", "Coin", 1}));
  // The gate comes back: a fresh enter (and the collector switches it off again).
  gate.object->setActive(true);
  rt->frame(kDt);
  ASSERT_EQ(log.records.size(), 6u);
  EXPECT_EQ(log.records[4], (ContactRecord{"TriggerEnter", "Gate", 3}));
  EXPECT_EQ(log.records[5], (ContactRecord{"TriggerExit", "Gate", 3}));
}

TEST(PhysicsContactLifetime, DestroyingACharacterEndsTheContactsOfItsChildColliders) {
  auto rt = physicsRuntime({0, 0});
  auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  makeBox(*rt, "Sword", {1, 0}, {0.5f, 0.2f}, true, std::nullopt, hero.object);
  auto target = makeBox(*rt, "Target", {1, 0}, {0.3f, 0.3f}, false);
  auto& log = target.object->addComponent<ContactLog>();
  rt->frame(kDt);
  rt->destroy(*hero.object);
  rt->frame(kDt);
  rt->frame(kDt);
  EXPECT_EQ(log.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Sword", 1}, {"TriggerExit", "Sword", 2}}));
  EXPECT_EQ(rt->system<PhysicsWorld>()->box2d().GetBodyCount(), 1);  // only the target's own
}

int gCallbacksDuringTeardown = 0;

TEST(PhysicsContactLifetime, ARuntimeGoingAwayWithContactsCallsNothing) {
  struct Counter : Component {
    bool armed = false;
    void onTriggerExit(Collider&) override { gCallbacksDuringTeardown += armed; }
    void onDestroy() override { gCallbacksDuringTeardown += armed; }
  };
  Overlapping s = heroInZone();
  s.hero.object->addComponent<Counter>().armed = true;
  s.zone.object->addComponent<Counter>().armed = true;
  gCallbacksDuringTeardown = 0;
  s.rt.reset();  // objects go before the world, in no particular order
  EXPECT_EQ(gCallbacksDuringTeardown, 0);
}

}  // namespace contact_lifetime_test
}  // namespace ashblade
