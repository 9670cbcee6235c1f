// The volume page: each slider drives its mixer parameter and is remembered as a whole number,
// truncated towards zero; every scene with the page applies the stored levels when it starts.

#include <cstdio>

#include "flow/game_flow_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "rewards/volume_change.h"
#include "support/case_name.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

class VolumeTest : public GameFlowTest {
 protected:
  float mixerLevel(const char* parameter) {
    float db = 12345;
    EXPECT_TRUE(VolumeChange::Instance()->mixer->getFloat(parameter, db));
    return db;
  }
  Slider& masterSlider() { return *VolumeChange::Instance()->Master; }
  Slider& musicSlider() { return *VolumeChange::Instance()->Music; }
};

TEST_F(VolumeTest, NothingStoredMeansZeroEverywhere) {
  start("Title");
  frames();
  EXPECT_EQ(masterSlider().value(), 0);
  EXPECT_EQ(musicSlider().value(), 0);
  EXPECT_EQ(mixerLevel("Master"), 0);
  EXPECT_EQ(mixerLevel("Music"), 0);
}

struct TruncationCase {
  float slider;
  int level;
};

class VolumeTruncation : public VolumeTest, public ::testing::WithParamInterface<TruncationCase> {};

TEST_P(VolumeTruncation, TheMusicSliderIsStoredAsAWholeLevelAndTheMasterKeyIsLeftAlone) {
  start("Title");
  frames();
  musicSlider().setValue(GetParam().slider);  // the slider tells the page through its binding
  EXPECT_EQ(store().getInt("music", 999), GetParam().level);
  EXPECT_EQ(mixerLevel("Music"), static_cast<float>(GetParam().level));
  EXPECT_EQ(VolumeChange::Instance()->SaveVolumMusic, GetParam().level);
  EXPECT_EQ(store().getInt("master", 999), 999);
}

INSTANTIATE_TEST_SUITE_P(Values, VolumeTruncation,
                         ::testing::Values(TruncationCase{-12.7f, -12}, TruncationCase{-0.4f, 0},
                                           TruncationCase{-79.99f, -79}, TruncationCase{-80.0f, -80}),
                         [](const auto& info) {
                           char text[32];
                           std::snprintf(text, sizeof text, "slider %g", info.param.slider);
                           return testing::caseName(text);
                         });

TEST_F(VolumeTest, StoredLevelsComeBackInTheNextSceneWithAVolumePage) {
  start("Title");
  frames();
  masterSlider().setValue(-20.5f);
  musicSlider().setValue(-12.7f);
  EXPECT_EQ(mixerLevel("Master"), -20);
  startInShop();  // the shop has a volume page of its own
  EXPECT_EQ(masterSlider().value(), -20);
  EXPECT_EQ(musicSlider().value(), -12);
  EXPECT_EQ(mixerLevel("Master"), -20);
  EXPECT_EQ(mixerLevel("Music"), -12);
  EXPECT_EQ(store().getInt("master"), -20);
  EXPECT_EQ(store().getInt("music"), -12);
}

TEST_F(VolumeTest, TheSlidersWorkFromTheKeyboard) {
  start("Title");
  frames();
  UiSystem& ui = *rt->system<UiSystem>();
  for (int i = 0; i < 10 && ui.focused() != &masterSlider(); ++i) key(KeyCode::Tab);
  ASSERT_EQ(ui.focused(), &masterSlider());
  key(KeyCode::LeftArrow);  // a tenth of the range down
  EXPECT_EQ(store().getInt("master"), -8);
  EXPECT_EQ(mixerLevel("Master"), -8);
}

}  // namespace
}  // namespace ashblade
