// A pointer press on a world object's collider reaches that object's components; a press on empty
// space reaches nothing, and a press on a UI widget over the object goes to the widget.

#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

class PressCounter : public Component {
 public:
  int downs = 0, ups = 0;
  void onPointerDown() override { ++downs; }
  void onPointerUp() override { ++ups; }
};

TEST(RenderWorldPick, PointerPressFindsTheColliderUnderIt) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& cam = rt->createObject("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>();
  SceneObject& crate = rt->createObject("Crate");
  crate.transform().setPosition({2, 1, 0});
  crate.addComponent<BoxCollider2D>();
  PressCounter& counter = crate.addComponent<PressCounter>();
  rt->frame(0.02);

  glm::vec2 over = Camera::mainCamera(*rt)->worldToPainter({2, 1});
  rt->input().queue(InputEvent::pointerDownAt(over));
  rt->frame(0.02);
  rt->input().queue(InputEvent::pointerUpAt({1, 1}));  // released elsewhere: still the crate's
  rt->frame(0.02);
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 1);

  glm::vec2 empty = Camera::mainCamera(*rt)->worldToPainter({-3, -2});
  rt->input().queue(InputEvent::pointerDownAt(empty));
  rt->frame(0.02);
  EXPECT_EQ(counter.downs, 1);
}

}  // namespace
}  // namespace ashblade
