// The mixer's decibel parameters, the gains of its groups, references to it from scene fields,
// and the scene fields of sources.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_ref.h"
#include "platform/audio/mixer_ref_codec.h"
#include "platform/audio/wav_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// Between the ends of the table the gain is 10^(dB/20), so -20 dB gives 0.1. At -80 dB that
// formula would still give 1e-4, but the table wants exactly silence there and below.
TEST(AudioMixer, DecibelsToGain) {
  const std::pair<float, float> cases[] = {
      {0.0f, 1.0f},         {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {20.0f, 10.0f},
      {-79.0f, 1.122e-4f},  {-80.0f, 0.0f},   {-95.0f, 0.0f},
  };
  // The tolerance scales with the gain, about 1.1e-7 at -79 dB. For an expected 0 only the 1e-9
  // remains, so a floor that let 1e-4 through would fail.
  for (auto [db, gain] : cases) EXPECT_NEAR(decibelsToGain(db), gain, gain * 1e-3f + 1e-9f) << db << " dB";
}

TEST(AudioMixer, ParametersByNameClampedToTheirRange) {
  AudioMixer mixer;
  struct Case {
    const char* parameter;
    float set;
    bool known;
    float read;
  };
  // Out-of-range levels are accepted and clamped: -150 reads back as -80 and 35 as 20. Names are
  // case-sensitive, and SFX is a group without a parameter of its own.
  const Case cases[] = {
      {"Master", -12.5f, true, -12.5f}, {"Music", -80.0f, true, -80.0f}, {"Music", -150.0f, true, -80.0f},
      {"Master", 35.0f, true, 20.0f},   {"SFX", -3.0f, false, 0},        {"master", -3.0f, false, 0},
      {"", 0.0f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    EXPECT_EQ(mixer.setFloat(c.parameter, c.set), c.known);
    // 123 lies outside the -80 to 20 range, so it cannot be mistaken for a stored level.
    float out = 123;
    EXPECT_EQ(mixer.getFloat(c.parameter, out), c.known);
    EXPECT_EQ(out, c.known ? c.read : 123.0f);  // untouched for an unknown name
  }
  // NaN must be refused rather than clamped, since it compares false with both limits. Master
  // still holds 20 from the table, and a stored NaN would fail the last check because it never
  // equals anything.
  float before = 0;
  mixer.getFloat("Master", before);
  EXPECT_FALSE(mixer.setFloat("Master", std::numeric_limits<float>::quiet_NaN()));
  float after = 0;
  mixer.getFloat("Master", after);
  EXPECT_EQ(after, before);
}

TEST(AudioMixer, MasterScalesEveryGroupAndMusicOnlyMusic) {
  // Master alone gives 0.5, which SFX takes unchanged; Music multiplies it by its own 0.1 to reach
  // 0.05.
  AudioMixer mixer({.masterDb = -6.0206f, .musicDb = -20.0f});
  EXPECT_NEAR(mixer.groupGain(MixerGroup::Master), 0.5f, 1e-4);
  EXPECT_NEAR(mixer.groupGain(MixerGroup::SFX), 0.5f, 1e-4);
  EXPECT_NEAR(mixer.groupGain(MixerGroup::Music), 0.05f, 1e-4);
  mixer.setFloat("Music", -80);
  EXPECT_EQ(mixer.groupGain(MixerGroup::Music), 0.0f);
  EXPECT_NEAR(mixer.groupGain(MixerGroup::SFX), 0.5f, 1e-4);
  // The floor works from either side of the product: Music is back at full level, yet Master's
  // zero silences both groups.
  mixer.setFloat("Master", -80);
  mixer.setFloat("Music", 0);
  EXPECT_EQ(mixer.groupGain(MixerGroup::Music), 0.0f);
  EXPECT_EQ(mixer.groupGain(MixerGroup::SFX), 0.0f);
}

// A volume setting as game code writes one: a mixer reference from the scene.
class VolumeProbe : public Component {
 public:
  MixerRef mixer;
  static void describe(TypeBuilder<VolumeProbe>& t) { t.field("mixer", &VolumeProbe::mixer); }
};

class AudioScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes name component types by string, so the probe has to be registered before a test loads
    // one.
    rt->types().add<VolumeProbe>("VolumeProbe");
    testing::writeToneWav(dir / "sounds/theme.wav", 1.0);
  }
  /// Loads a scene of one object with these components; false with `error` set on failure.
  bool load(const nlohmann::json& components) {
    nlohmann::json scene = {{"format", "ashblade-scene"},
                            {"name", "audio"},
                            {"objects", {{{"name", "Box"}, {"components", components}}}}};
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the next line reads it.
    std::ofstream(dir / "scene.json") << scene.dump();
    return rt->scenes().loadFileNow(dir / "scene.json", error);
  }
  // Looks the object up on each call, so that after a second load a test gets the Box of the new
  // scene.
  SceneObject& box() { return rt->findByName("Box").require(); }

  // Declared before the runtime, which takes its path on construction and is destroyed first.
  testing::TempDir dir;
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.contentDir = dir.path(), .installGame = false});
  std::string error;
};

TEST_F(AudioScene, MixerFieldNamesTheRuntimesMixer) {
  ASSERT_TRUE(load({{{"type", "VolumeProbe"}, {"fields", {{"mixer", "Main"}}}}})) << error;
  VolumeProbe& probe = *box().findComponent<VolumeProbe>();
  ASSERT_TRUE(probe.mixer);
  // Setting through the reference and reading through the audio system shows that both reach one
  // mixer, not a copy.
  EXPECT_TRUE(probe.mixer->setFloat("Music", -30));
  float db = 0;
  EXPECT_TRUE(rt->system<AudioSystem>()->mixer().getFloat("Music", db));
  EXPECT_EQ(db, -30.0f);

  // A null field is valid content: the scene loads and the reference is empty, and only using it
  // throws.
  ASSERT_TRUE(load({{{"type", "VolumeProbe"}, {"fields", {{"mixer", nullptr}}}}})) << error;
  VolumeProbe& empty = *box().findComponent<VolumeProbe>();
  EXPECT_FALSE(empty.mixer);
  EXPECT_THROW(empty.mixer->setFloat("Master", 0), MissingReference);
}

// Unlike null, a wrong name fails the load, and the error quotes it. The two names differ, so text
// left in `error` by the first load cannot satisfy the second check.
TEST_F(AudioScene, UnknownMixerOrGroupIsAContentError) {
  EXPECT_FALSE(load({{{"type", "VolumeProbe"}, {"fields", {{"mixer", "Effects"}}}}}));
  EXPECT_NE(error.find("Effects"), std::string::npos) << error;
  EXPECT_FALSE(load({{{"type", "AudioSource"}, {"fields", {{"group", "Voices"}}}}}));
  EXPECT_NE(error.find("Voices"), std::string::npos) << error;
}

TEST_F(AudioScene, SourceFieldsAndPlayOnAwake) {
  nlohmann::json musicFields = {
      {"clip", "sounds/theme.wav"}, {"volume", 0.25}, {"pitch", 2}, {"loop", true}, {"group", "Music"}};
  // Volume, pitch and group are left out here, so the second source shows the defaults for pitch
  // and group.
  nlohmann::json quietFields = {{"clip", "sounds/theme.wav"}, {"playOnAwake", false}};
  ASSERT_TRUE(load({{{"type", "AudioSource"}, {"fields", musicFields}},
                    {{"type", "AudioSource"}, {"fields", quietFields}}}))
      << error;
  auto sources = box().getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  AudioSource& music = *sources[0];
  // No frame has run since the load, so play on awake takes effect during loading itself.
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.volume(), 0.25f);
  EXPECT_EQ(music.pitch(), 2.0f);
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.group, MixerGroup::Music);
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_EQ(sources[1]->group, MixerGroup::SFX);
  EXPECT_EQ(sources[1]->pitch(), 1.0f);
  // Named operations reach sources too (animation events, UI bindings).
  EXPECT_TRUE(rt->sendMessage(box(), "Stop"));
  EXPECT_FALSE(music.isPlaying());
}

TEST(AudioSystemDevice, NoDeviceIsSaidOnceAndSoundGoesOnSilently) {
  testing::TempDir dir;
  testing::writeToneWav(dir / "sounds/a.wav", 1.0);
  Runtime rt(RuntimeDef{.contentDir = dir.path(), .memoryStore = true});
  rt.log().setEcho(false);
  int opened = 0;
  // The opener stands in for a machine without sound: it returns null and gives its reason in
  // `why`. The count of 1 straight after shows that the device is tried once, while the system is
  // being added.
  auto& audio = rt.addSystem(std::make_unique<AudioSystem>(
      rt, AudioSystemDef{.useDevice = true, .openDevice = [&](Log&, std::string& why) -> std::unique_ptr<AudioBackend> {
                           ++opened;
                           why = "no sound output device could be opened";
                           return nullptr;
                         }}));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_EQ(audio.backend().name(), "silent");
  // The text searched for comes from `why`, so the opener's reason must reach the log, as a
  // warning and not an error.
  EXPECT_EQ(rt.log().count(LogLevel::Warning, "no sound output device"), 1u);
  EXPECT_EQ(rt.log().count(LogLevel::Error), 0u);
  auto& s = rt.createObject("S").addComponent<AudioSource>();
  s.clip = "sounds/a.wav";
  s.play();
  // Ten frames of 0.05 s cover half of the one-second clip, so the source must still be playing,
  // and neither play nor the frames may repeat the warning.
  for (int i = 0; i < 10; ++i) rt.frame(0.05);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(rt.log().count(LogLevel::Warning, "no sound output device"), 1u);
}

}  // namespace
}  // namespace ashblade
