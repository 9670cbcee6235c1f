// Real mixing on an OpenAL device: the wave-file writer driver records the mixed output into a
// WAV file, which must carry the tone while a clip plays and be silent with "Master" at -80 dB.
// Skipped when that driver is not available or OpenAL was already set up in this process with
// another one: OpenAL reads its drivers and settings once per process, so the output file lives
// in one folder for the whole process (repeated runs write to the same file).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_builder.h"
#include "platform/audio/wav_reader.h"
#include "platform/engine.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

constexpr const char* kWaveWriter = "Wave File Writer";

/// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Recording {
  bool skipped = false;
  std::string why;
  bool playingAfterPlay = false;
  int peak = 0;
};

/// Plays a 0.3 s tone on the wave writer with "Master" at `masterDb` and returns the loudest
/// sample of what the device wrote.
Recording record(const testing::TempDir& dir, float masterDb) {
  Recording out;
  {
    Runtime rt(RuntimeDef{.contentDir = dir.path(), .memoryStore = true, .headless = false});
    rt.log().setEcho(false);
    installEngine(rt, EngineOptions{.headless = false});
    AudioSystem& audio = *rt.system<AudioSystem>();
    if (!audio.hasDevice() || audio.backend().name() != kWaveWriter) {
      out.skipped = true;
      out.why = "the OpenAL wave writer is not available (device: \"" + audio.backend().name() +
                "\"; OpenAL may have been set up earlier in this process)";
      return out;
    }
    audio.mixer().setFloat("Master", masterDb);
    auto& source = rt.createObject("Tone").addComponent<AudioSource>();
    source.clip = "sounds/tone.wav";
    source.play();
    out.playingAfterPlay = source.isPlaying();
    // The writer mixes in real time; let the tone play out while frames run.
    for (int i = 0; i < 25; ++i) {
      rt.frame(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }  // closing the device completes the file
  SoundClip written = readWavFile(dir / "out.wav", "out.wav");
  EXPECT_TRUE(written.ok()) << written.error;
  EXPECT_GT(written.length(), 0.2);
  for (std::int16_t s : written.samples) out.peak = std::max(out.peak, std::abs(static_cast<int>(s)));
  return out;
}

TEST(AudioWaveOutput, MixedOutputCarriesTheClipAndMasterAtFloorSilencesIt) {
  static const testing::TempDir dir;  // see above: one folder per process
  testing::WavFormat format{.channels = 1, .sampleRate = 22050, .bits = 16};
  testing::writeToneWav(dir / "sounds/tone.wav", 0.3, format);
  std::ofstream(dir / "alsoft.conf") << "[general]\n"
                                        "drivers = wave\n"
                                        "channels = stereo\n"
                                        "sample-type = int16\n"
                                        "frequency = 22050\n"
                                        "dither = false\n"
                                        "[wave]\n"
                                        "file = " << (dir / "out.wav").string() << "\n";
  ScopedEnv conf("ALSOFT_CONF", (dir / "alsoft.conf").string());
  ScopedEnv drivers("ALSOFT_DRIVERS", "wave");

  Recording loud = record(dir, 0);
  if (loud.skipped) GTEST_SKIP() << loud.why;
  EXPECT_TRUE(loud.playingAfterPlay);
  EXPECT_GT(loud.peak, 4000) << "a tone at half scale should reach the output";

  Recording muted = record(dir, -80);
  ASSERT_FALSE(muted.skipped) << muted.why;
  EXPECT_TRUE(muted.playingAfterPlay);
  EXPECT_LE(muted.peak, 8) << "Master at -80 dB should silence the output";
}

}  // namespace
}  // namespace ashblade
