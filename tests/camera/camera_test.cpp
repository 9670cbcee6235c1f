// Cameras and the sliding backdrop, loaded from a scene file by their authored names: the smooth
// camera closes in on its target without overshooting, the bounded camera clamps (lower bound
// first) after the target has moved, and Skroll steps once per frame.

#include <gtest/gtest.h>

#include <fstream>

#include "camera/camera_controller.h"
#include "camera/player_camera.h"
#include "camera/skroll.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

constexpr double kFrame = 1.0 / 61.0;

// A hero stand-in named "Player" that moves in its frame update (it comes after the cameras in
// scene order, so a camera updated in the same pass would lag one frame behind it).
constexpr const char* kScene = R"({
  "format": "ashblade-scene", "name": "cameras",
  "objects": [
    { "name": "Smooth", "position": [0, 0, -10],
      "components": [ { "type": "CameraController", "fields": { "Target": "Player" } } ] },
    { "name": "Bounded",
      "components": [ { "type": "PlayerCamera", "fields": { "MinX": -5, "MaxX": 20, "MinY": 0, "MaxY": 6 } } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Panel", "components": [
            { "type": "UiRect", "fields": { "offsetMin": [10, -100], "offsetMax": [210, 0] } },
            { "type": "Skroll", "fields": { "TwoD": true, "speed": 5, "checkpos": 0 } } ] } ] },
    { "name": "Backdrop", "position": [-12, 3, 0],
      "components": [ { "type": "Skroll", "fields": { "speed": 5 } } ] },
    { "name": "Player", "position": [8, 2, 0], "components": [ { "type": "Walker" } ] }
  ]
})";

class Walker : public Component {
 public:
  glm::vec3 perFrame{0};
  void onUpdate() override { transform().translate(perFrame, Space::World); }
};

class CameraScene : public ::testing::Test {
 protected:
  void SetUp() override {
    rt = testing::makeRuntime({.frameSeconds = kFrame});
    rt->types().add<Walker>("Walker");
    std::ofstream(dir / "cameras.json") << kScene;
    std::string error;
    ASSERT_TRUE(rt->scenes().loadFileNow(dir / "cameras.json", error)) << error;
    player = rt->findByName("Player").get();
    smooth = rt->findByName("Smooth")->getComponent<CameraController>().get();
    bounded = rt->findByName("Bounded")->getComponent<PlayerCamera>().get();
  }

  testing::TempDir dir;
  std::unique_ptr<Runtime> rt;
  SceneObject* player = nullptr;
  CameraController* smooth = nullptr;
  PlayerCamera* bounded = nullptr;
};

TEST_F(CameraScene, SmoothCameraConvergesOnTheTargetWithoutOvershoot) {
  const glm::vec3 desired{8, 3, -100};  // PosY 1 above the target, z -100
  glm::vec3 gap = desired - smooth->transform().position();
  for (int frame = 0; frame < 600; ++frame) {
    rt->frame();
    glm::vec3 now = desired - smooth->transform().position();
    for (int axis = 0; axis < 3; ++axis) {
      // Each frame covers 2/61 of what is left: same side, strictly less, never past.
      EXPECT_GE(now[axis] * gap[axis], 0) << "overshoot on axis " << axis << " at frame " << frame;
      EXPECT_NEAR(now[axis], gap[axis] * (1 - 2 * kFrame), 1e-3f);
    }
    gap = now;
  }
  EXPECT_NEAR(smooth->transform().position().x, 8, 1e-3f);
  EXPECT_NEAR(smooth->transform().position().y, 3, 1e-3f);
  EXPECT_NEAR(smooth->transform().position().z, -100, 1e-2f);
}

TEST_F(CameraScene, SmoothCameraLandsOnTheTargetWhenAFrameCoversTheWholeGap) {
  smooth->Smoothvalue = 4;
  rt->frame(0.3);  // 0.3 s x 4 > 1: the factor is limited to 1
  EXPECT_EQ(smooth->transform().position(), glm::vec3(8, 3, -100));
}

TEST_F(CameraScene, BoundedCameraClampsTheTargetAfterItMovedThisFrame) {
  struct Case {
    const char* name;
    float minX, maxX;
    glm::vec3 target;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"inside", -5, 20, {8, 2, 0}, {8, 2}},
      {"beyond MaxX and above MaxY", -5, 20, {31, 9, 0}, {20, 6}},
      {"below MinX and MinY", -5, 20, {-9, -3, 0}, {-5, 0}},
      {"MinX > MaxX, target below MinX", 10, 4, {2, 2, 0}, {10, 2}},
      {"MinX > MaxX, target between the bounds", 10, 4, {7, 2, 0}, {10, 2}},
      {"MinX > MaxX, target on MinX", 10, 4, {10, 2, 0}, {4, 2}},
      {"MinX > MaxX, target beyond MinX", 10, 4, {12, 2, 0}, {4, 2}},
  };
  auto& walker = *player->getComponent<Walker>();
  walker.perFrame = {0.5f, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bounded->MinX = c.minX;
    bounded->MaxX = c.maxX;
    player->transform().setPosition(c.target - walker.perFrame);
    rt->frame();
    EXPECT_EQ(bounded->transform().position(), glm::vec3(c.expected, -4));
  }
}

TEST_F(CameraScene, BoundedCameraWithoutAPlayerLogsEveryFrameAndStays) {
  testing::ExpectErrorLog expected("PlayerCamera.onLateUpdate");
  // The target is looked up once, at start: a "Player" made later is not picked up.
  auto rt2 = testing::makeRuntime({.frameSeconds = kFrame});
  SceneObject& cam = rt2->createObject("Cam");
  cam.transform().setPosition({1, 2, 3});
  cam.addComponent<PlayerCamera>();
  rt2->frame();
  rt2->createObject("Player").transform().setPosition({9, 9, 0});
  rt2->runFrames(2);
  EXPECT_EQ(cam.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(rt2->log().count(LogLevel::Error, "PlayerCamera.onLateUpdate"), 3u);
}

TEST_F(CameraScene, SkrollStepsOncePerFrame) {
  auto& panel = *rt->findByName("Canvas")->findChild("Panel")->getComponent<UiRect>();
  SceneObject& backdrop = *rt->findByName("Backdrop").get();
  std::vector<float> xs;
  for (int frame = 1; frame <= 25; ++frame) {
    rt->frame();
    if (frame <= 5) xs.push_back(backdrop.transform().position().x);
    if (frame == 19) {
      EXPECT_EQ(panel.offsetMin().y, -5);
    }
  }
  // Vertical: from -100 by 5 a frame, stopping at exactly 0 after 20 frames; x stays.
  EXPECT_EQ(panel.offsetMin(), glm::vec2(10, 0));
  EXPECT_EQ(panel.offsetMax(), glm::vec2(210, 100));
  // Horizontal: -12, then -7, -2, 3, and it stops once x is 0 or more.
  EXPECT_EQ(xs, (std::vector<float>{-7, -2, 3, 3, 3}));
  EXPECT_EQ(backdrop.transform().position().y, 3);

  // A stop value that is not a whole number of steps away is never met.
  auto& skroll = *rt->findByName("Canvas")->findChild("Panel")->getComponent<Skroll>();
  skroll.checkpos = 2;
  rt->runFrames(10);
  EXPECT_EQ(panel.offsetMin().y, 50);
}

}  // namespace
}  // namespace ashblade
