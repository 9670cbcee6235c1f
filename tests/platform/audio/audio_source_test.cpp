// Whether a source is playing follows its clip's length at its pitch in scaled game time (or in
// real time, for a source marked so), on the silent backend, whatever its volume or the mixer's
// levels; and what reaches the backend follows the source (gain, pitch, stop on deactivation,
// release on destruction).

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_backend.h"
#include "platform/audio/wav_builder.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

constexpr double kFrame = 0.05;  // real seconds per frame in these tests

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::writeToneWav(dir / "sounds/one_second.wav", 1.0); }

  AudioSource& makeSource(const std::string& name = "Source") {
    SceneObject& o = rt->createObject(name);
    auto& s = o.addComponent<AudioSource>();
    s.clip = "sounds/one_second.wav";
    return s;
  }
  /// Runs frames for `seconds` of real time.
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) rt->frame(kFrame);
  }
  SilentBackend& silent() { return dynamic_cast<SilentBackend&>(audio.backend()); }
  /// The one voice the silent backend has.
  const SilentVoice& onlyVoice() {
    EXPECT_EQ(silent().voiceCount(), 1u);
    for (VoiceId id = 1; id < 100; ++id)
      if (const SilentVoice* v = silent().voice(id)) return *v;
    throw std::runtime_error("no voice");
  }

  testing::TempDir dir;
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.contentDir = dir.path(), .installGame = false});
  AudioSystem& audio = *rt->system<AudioSystem>();
};

TEST_F(AudioSourceTest, PlaysForItsLengthAtItsPitchInGameTime) {
  struct Case {
    const char* name;
    float pitch;
    float timeScale;
    bool loop;
    double stillPlayingAt;             // real seconds after play
    std::optional<double> stoppedBy;   // real seconds after play; none: still playing
    bool unscaledTime = false;
  };
  const Case cases[] = {
      {"pitch 1", 1.0f, 1.0f, false, 0.9, 1.1},
      {"pitch 2 halves the time", 2.0f, 1.0f, false, 0.45, 0.55},
      {"pitch 0.5 doubles it", 0.5f, 1.0f, false, 1.9, 2.1},
      {"half time scale", 1.0f, 0.5f, false, 1.9, 2.1},
      {"paused game holds it", 1.0f, 1e-5f, false, 30.0, std::nullopt},
      {"looping plays on", 1.0f, 1.0f, true, 5.0, std::nullopt},
      {"looping at pitch 2", 2.0f, 1.0f, true, 3.3, std::nullopt},
      {"a real-time sound ends in a paused game", 1.0f, 1e-5f, false, 0.9, 1.1, true},
      {"a real-time sound at pitch 2 in a paused game", 2.0f, 1e-5f, false, 0.45, 0.55, true},
      {"a real-time sound at half time scale", 1.0f, 0.5f, false, 0.9, 1.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt->time().setTimeScale(c.timeScale);
    AudioSource& s = makeSource();
    s.loop = c.loop;
    s.unscaledTime = c.unscaledTime;
    s.setPitch(c.pitch);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    run(c.stillPlayingAt);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(silent().soundingCount(), 1u);
    if (c.stoppedBy) {
      run(*c.stoppedBy - c.stillPlayingAt);
      EXPECT_FALSE(s.isPlaying());
      EXPECT_EQ(silent().soundingCount(), 0u);  // the system retired the finished sound
    } else {
      s.stop();
      EXPECT_FALSE(s.isPlaying());
    }
    rt->destroy(s.object());
    rt->frame(kFrame);
    EXPECT_EQ(audio.voiceCount(), 0u);
  }
}

TEST_F(AudioSourceTest, PauseStretchesAndResumeFinishesTheRest) {
  AudioSource& s = makeSource();
  s.play();
  run(0.5);
  rt->time().setTimeScale(1e-5f);
  run(30);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 0.01);
  rt->time().setTimeScale(1);
  run(0.4);
  EXPECT_TRUE(s.isPlaying());
  run(0.2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PitchChangeWhilePlayingAppliesToTheRest) {
  AudioSource& s = makeSource();
  s.play();
  run(0.5);
  s.setPitch(2);  // 0.5 s of clip left: 0.25 s at pitch 2
  EXPECT_EQ(s.pitch(), 2.0f);
  run(0.2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(onlyVoice().params.pitch, 2.0f);
  run(0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  AudioSource& s = makeSource();
  s.play();
  run(0.7);
  s.play();
  EXPECT_NEAR(s.time(), 0.0, 1e-9);
  run(0.7);
  EXPECT_TRUE(s.isPlaying());  // would have ended at 1.0 s without the restart
  EXPECT_NEAR(s.time(), 0.7, 0.01);
  EXPECT_EQ(onlyVoice().starts, 2);
  run(0.4);
  EXPECT_FALSE(s.isPlaying());
  s.play();  // and after it ended
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, SilentVolumeOrMixerStillReportsPlaying) {
  struct Case {
    const char* name;
    float volume;
    MixerGroup group;
    const char* parameter;
    float decibels;
  };
  const Case cases[] = {
      {"volume 0", 0.0f, MixerGroup::SFX, "Master", 0.0f},
      {"Master at -80 dB", 1.0f, MixerGroup::SFX, "Master", -80.0f},
      {"Music at -80 dB", 1.0f, MixerGroup::Music, "Music", -80.0f},
      {"Master below the floor", 1.0f, MixerGroup::Music, "Master", -200.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioMixer& mixer = audio.mixer();
    mixer.setFloat("Master", 0);
    mixer.setFloat("Music", 0);
    ASSERT_TRUE(mixer.setFloat(c.parameter, c.decibels));
    AudioSource& s = makeSource();
    s.setVolume(c.volume);
    s.group = c.group;
    s.play();
    EXPECT_TRUE(s.isPlaying());
    run(0.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(onlyVoice().params.gain, 0.0f);
    run(0.6);
    EXPECT_FALSE(s.isPlaying());
    rt->destroy(s.object());
    rt->frame(kFrame);
  }
}

TEST_F(AudioSourceTest, GainIsVolumeTimesGroupGainAndFollowsTheMixerAtOnce) {
  AudioSource& music = makeSource("Music");
  music.group = MixerGroup::Music;
  music.loop = true;
  music.setVolume(0.5f);
  AudioSource& sfx = makeSource("Sfx");
  sfx.loop = true;
  music.play();
  sfx.play();
  // Levels set by game code after play take effect in the same frame, without a fade.
  audio.mixer().setFloat("Master", -6.0206f);
  audio.mixer().setFloat("Music", -20.0f);
  rt->frame(kFrame);
  auto gainOf = [&](AudioSource& s) { return audio.paramsFor(s).gain; };
  EXPECT_NEAR(gainOf(music), 0.5f * 0.5f * 0.1f, 1e-4);
  EXPECT_NEAR(gainOf(sfx), 0.5f, 1e-4);
  const SilentVoice* voices[] = {silent().voice(1), silent().voice(2)};
  ASSERT_TRUE(voices[0] && voices[1]);
  EXPECT_NEAR(voices[0]->params.gain, 0.025f, 1e-4);
  EXPECT_NEAR(voices[1]->params.gain, 0.5f, 1e-4);
  EXPECT_TRUE(voices[0]->params.loop);

  music.setVolume(7);  // clamped to 1
  EXPECT_EQ(music.volume(), 1.0f);
  EXPECT_NEAR(voices[0]->params.gain, 0.05f, 1e-4);
}

TEST_F(AudioSourceTest, DeactivationStopsAndDestructionReleasesTheVoice) {
  AudioSource& s = makeSource();
  s.playOnAwake = false;
  s.loop = true;
  s.play();
  s.object().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(silent().soundingCount(), 0u);
  s.play();  // cannot play while inactive
  EXPECT_FALSE(s.isPlaying());
  s.object().setActive(true);
  EXPECT_FALSE(s.isPlaying());
  s.playOnAwake = true;
  s.object().setActive(false);
  s.object().setActive(true);  // play on awake also on re-activation
  EXPECT_TRUE(s.isPlaying());
  rt->destroy(s.object());
  rt->frame(kFrame);
  EXPECT_EQ(audio.voiceCount(), 0u);
  EXPECT_EQ(silent().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SourceWithoutClipDoesNotPlay) {
  AudioSource& s = makeSource();
  s.clip.clear();
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(silent().voiceCount(), 0u);
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace ashblade
