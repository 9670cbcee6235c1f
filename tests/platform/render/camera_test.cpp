// Camera projection between screen pixels and the world, and which camera is the main one.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_test_support.h"
#include "support/test_runtime.h"
#include "support/case_name.h"

namespace ashblade {
namespace {

// Checks the camera's conversions between screen pixels, world points and painter coordinates,
// then which of several cameras counts as the main one. The projection tests work out the expected
// view edges from the screen size and orthographic size and compare them with the camera's
// answers, once per screen in a parameterised fixture. The main camera tests build cameras in a
// fresh runtime from a table row and compare the chosen pointer with the one created at the
// expected index. The creation order of the cameras therefore matters.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ProjectionCase {
  int width, height;
  glm::vec3 cameraAt;
  float orthographicSize;
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {
 protected:
  void SetUp() override {
    const ProjectionCase& p = GetParam();
    rt->screen() = {p.width, p.height};
    camera = &render_testing::addCamera(*rt, p.cameraAt, p.orthographicSize);
  }
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.installGame = false});
  // Points at a component that belongs to rt's scene, so it must not be used once rt is gone.
  Camera* camera = nullptr;
};

TEST_P(CameraProjection, ScreenEdgesAreTheViewEdgesWithBottomLeftOrigin) {
  const ProjectionCase& p = GetParam();
  float halfH = p.orthographicSize;
  // The orthographic size is half the view's height, and the width follows from the aspect ratio:
  // 7.5 on an 800x600 screen gives 7.5 * 800 / 600 = 10.
  float halfW = halfH * static_cast<float>(p.width) / static_cast<float>(p.height);
  float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  glm::vec3 c = p.cameraAt;

  WorldBox view = camera->viewRect();
  EXPECT_NEAR(view.min.x, c.x - halfW, 1e-4f);
  EXPECT_NEAR(view.max.y, c.y + halfH, 1e-4f);

  expectNear(camera->screenToWorld({0, 0, 0}), {c.x - halfW, c.y - halfH, c.z});
  expectNear(camera->screenToWorld({w, h, 0}), {c.x + halfW, c.y + halfH, c.z});
  // Screen z is a distance added to the camera's own z: with the camera at -10, a z of 500 lands
  // at 490.
  expectNear(camera->screenToWorld({w / 2, h / 2, 500}), {c.x, c.y, c.z + 500});
  // The last whole column and row sit one pixel inside the right and top edges.
  float pixel = 2 * halfH / h;
  // One pixel size serves both axes because the width comes from the aspect ratio. At 800x600 and
  // size 7.5 it is 15 / 600 = 0.025 units, or 40 pixels per unit.
  expectNear(camera->screenToWorld({w - 1, h - 1, 0}), {c.x + halfW - pixel, c.y + halfH - pixel, c.z});
  EXPECT_NEAR(camera->pixelsPerUnit(), 1 / pixel, 1e-3f);

  // The painter's origin is the top-left: the world's top-left corner is painter (0, 0).
  glm::vec2 topLeft = camera->worldToPainter({c.x - halfW, c.y + halfH});
  EXPECT_NEAR(topLeft.x, 0, 1e-3f);
  EXPECT_NEAR(topLeft.y, 0, 1e-3f);
  glm::vec2 bottom = camera->worldToPainter({c.x, c.y - halfH});
  EXPECT_NEAR(bottom.y, h, 1e-3f);
}

TEST_P(CameraProjection, ScreenToWorldAndBackIsTheSamePoint) {
  const ProjectionCase& p = GetParam();
  float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
  // The last point lies outside the screen, so clamping to the screen edges in either direction
  // would fail here.
  for (glm::vec3 s : {glm::vec3(0, 0, 0), glm::vec3(w - 1, 0, 10), glm::vec3(17, h - 1, 500),
                      glm::vec3(w * 0.3f, h * 0.8f, 1000), glm::vec3(-40, h + 25, 5)}) {
    expectNear(camera->worldToScreen(camera->screenToWorld(s)), s, 2e-3f);
    glm::vec3 world = camera->screenToWorld(s);
    glm::vec2 painter = camera->worldToPainter(glm::vec2(world));
    // Painter y counts down from the top while screen y counts up from the bottom, so a screen y
    // of h - 1 becomes painter y 1.
    EXPECT_NEAR(painter.y, h - s.y, 2e-3f);
    glm::vec2 back = camera->painterToWorld(painter);
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(CameraScreens, CameraProjection,
                         ::testing::Values(ProjectionCase{1280, 592, {0, 0, -10}, 5},
                                           ProjectionCase{800, 600, {12.5f, -3, -20}, 7.5f}),
                         [](const auto& info) {
                           // Joined with an x because a GoogleTest name may hold only letters,
                           // digits and underscores.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CameraProjection, FollowsTheScreenSizeAsItChanges) {
  auto rt = testing::makeRuntime({.installGame = false});
  Camera& camera = render_testing::addCamera(*rt, {0, 0, -10}, 5);
  rt->screen() = {1000, 500};
  // The screen changes after the camera was made, so a view size kept from creation would fail: 2
  // * 5 * 1000 / 500 = 20 here, then 10 on the square screen.
  EXPECT_NEAR(camera.viewRect().width(), 20, 1e-4f);
  rt->screen() = {500, 500};
  EXPECT_NEAR(camera.viewRect().width(), 10, 1e-4f);
  EXPECT_NEAR(camera.screenToWorld({500, 0, 0}).x, 5, 1e-4f);
}

struct MainCase {
  const char* what;
  struct Cam {
    const char* tag;
    bool isMain;
    bool active;
    bool enabled;
  };
  std::vector<Cam> cameras;
  int expected;  // index, -1: none
};

class CameraMain : public ::testing::TestWithParam<MainCase> {};

// Sets up the cameras in table order, since that order decides between equals, and asks for the
// main one without running a frame first.
TEST_P(CameraMain, PrefersMarkedThenTaggedThenFirstActive) {
  auto rt = testing::makeRuntime({.installGame = false});
  std::vector<Camera*> made;
  for (const auto& c : GetParam().cameras) {
    Camera& cam = render_testing::addCamera(*rt, {0, 0, -10}, 5, "Cam" + std::to_string(made.size()));
    cam.object().setTag(c.tag);
    cam.isMain = c.isMain;
    cam.object().setActive(c.active);
    cam.setEnabled(c.enabled);
    made.push_back(&cam);
  }
  Ref<Camera> main = Camera::mainCamera(*rt);
  int expected = GetParam().expected;
  // A negative index means an empty reference is expected, and it must be handled before made is
  // indexed.
  if (expected < 0) {
    EXPECT_FALSE(main) << GetParam().what;
  } else {
    EXPECT_EQ(main.get(), made[expected]) << GetParam().what;
  }
}

// The marked camera comes last in its row, so it has to beat both the tag and the creation order.
// The final row shows that neither mark nor tag rescues an inactive camera.
INSTANTIATE_TEST_SUITE_P(
    CameraChoices, CameraMain,
    ::testing::Values(
        MainCase{"no camera", {}, -1},
        MainCase{"first of two plain", {{"Untagged", false, true, true}, {"Untagged", false, true, true}}, 0},
        MainCase{"tag wins over order", {{"Untagged", false, true, true}, {"MainCamera", false, true, true}}, 1},
        MainCase{"mark wins over tag",
                 {{"MainCamera", false, true, true}, {"Untagged", false, true, true}, {"Untagged", true, true, true}},
                 2},
        MainCase{"inactive tagged is skipped", {{"MainCamera", false, false, true}, {"Untagged", false, true, true}}, 1},
        MainCase{"disabled marked is skipped", {{"Untagged", true, true, false}, {"Untagged", false, true, true}}, 1},
        MainCase{"only inactive ones", {{"MainCamera", true, false, true}}, -1}),
    testing::NameByWhat());

TEST(CameraMainLifetime, ADestroyedMainCameraHandsOverToTheNext) {
  auto rt = testing::makeRuntime({.installGame = false});
  Camera& first = render_testing::addCamera(*rt, {0, 0, -10}, 5, "First");
  Camera& second = render_testing::addCamera(*rt, {0, 0, -10}, 5, "Second");
  ASSERT_EQ(Camera::mainCamera(*rt).get(), &first);
  rt->destroy(first.object());
  // The handover is checked after a whole frame has followed the destroy call; first must not be
  // used from here on.
  rt->frame();
  EXPECT_EQ(Camera::mainCamera(*rt).get(), &second);
  EXPECT_EQ(Camera::activeCameras(*rt).size(), 1u);
}

}  // namespace
}  // namespace ashblade
