// Reading sound clips: the PCM layouts the game uses decode to the right samples and length, and
// every kind of broken file gives one error naming the file and a silent clip of zero length.

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/wav_builder.h"
#include "platform/audio/wav_reader.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

using testing::Bytes;
using testing::WavFormat;

// Parses bytes in memory under a fixed name, which the malformed cases expect to find again in the
// clip.
SoundClip parse(const Bytes& bytes) { return parseWav(std::as_bytes(std::span(bytes)), "sounds/x.wav"); }

TEST(AudioClip, DecodesEightAndSixteenBitMonoAndStereo) {
  struct Case {
    const char* name;
    WavFormat format;
  };
  const Case cases[] = {
      {"16-bit mono", {.channels = 1, .sampleRate = 8000, .bits = 16}},
      {"16-bit stereo", {.channels = 2, .sampleRate = 22050, .bits = 16}},
      {"8-bit mono", {.channels = 1, .sampleRate = 11025, .bits = 8}},
      {"8-bit stereo", {.channels = 2, .sampleRate = 8000, .bits = 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A round trip: the generated samples are written as a WAV file, parsed and compared with the
    // originals.
    std::vector<std::int16_t> samples = testing::tone(c.format, 0.25, 0.5);
    SoundClip clip = parse(testing::pcmWav(c.format, samples));
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.channels, c.format.channels);
    EXPECT_EQ(clip.sampleRate, static_cast<int>(c.format.sampleRate));
    // One frame of slack, because the tone has a whole number of frames: 0.25 s at 22050 Hz is
    // 5512.5 frames, rounded to 5513.
    EXPECT_NEAR(clip.length(), 0.25, 1.0 / c.format.sampleRate);
    // Counts samples over all channels, and stops the test before the loop below could index past
    // a short clip.
    ASSERT_EQ(clip.samples.size(), samples.size());
    // 8-bit files keep the top byte only.
    int tolerance = c.format.bits == 8 ? 256 : 0;
    // The odd step makes the checks alternate between left and right in interleaved stereo.
    for (std::size_t i = 0; i < samples.size(); i += 97) EXPECT_NEAR(clip.samples[i], samples[i], tolerance) << i;
  }
}

TEST(AudioClip, ReadsExtensibleFormatOddChunksAndAnyChunkOrder) {
  WavFormat f{.tag = 0xFFFE, .channels = 2, .sampleRate = 8000, .bits = 16};
  // 3 stereo frames, then a stray partial frame that is dropped.
  Bytes data{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F, 0x10, 0x00, 0x20, 0x00, 0x33};
  Bytes odd{'x', 'y', 'z'};  // odd size: followed by a pad byte
  // The format comes last, so the reader cannot interpret the data when it first meets it. Missing
  // the pad byte after LIST would put every later chunk tag one byte off.
  SoundClip clip = parse(testing::riffWave({testing::chunk("LIST", odd), testing::chunk("data", data),
                                            testing::chunk("fmt ", testing::fmtBody(f))}));
  ASSERT_TRUE(clip.ok()) << clip.error;
  EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{1, -1, -32768, 32767, 16, 32}));
  EXPECT_EQ(clip.frames(), 3u);
}

TEST(AudioClip, MalformedFilesGiveAReasonAndNoSamples) {
  WavFormat pcm;
  Bytes samples(800, 0);
  // Puts ordinary data behind the given format, so that the format is the only thing wrong with
  // the file.
  auto withFormat = [&](const WavFormat& f) {
    return testing::riffWave({testing::chunk("fmt ", testing::fmtBody(f)), testing::chunk("data", samples)});
  };
  Bytes truncated = withFormat(pcm);
  // The sizes in the headers stay as they were: the data chunk still claims 800 bytes while 700
  // follow.
  truncated.resize(truncated.size() - 100);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  // Each reason is a fragment of the expected error, so a file refused on other grounds fails too.
  // The 13-byte text is long enough to get past the length check, and b[8] is the W of WAVE, after
  // the tag and size. For extensible files the subformat decides, hence 3 in the message. A block
  // size of 3 contradicts the 2 bytes of a 16-bit mono frame.
  const Case cases[] = {
      {"empty", {}, "too short"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "no RIFF/WAVE header"},
      {"RIFF but not WAVE", [] { Bytes b = testing::riffWave({}); b[8] = 'A'; return b; }(), "no RIFF/WAVE header"},
      {"no format chunk", testing::riffWave({testing::chunk("data", samples)}), "no format chunk"},
      {"no data chunk", testing::riffWave({testing::chunk("fmt ", testing::fmtBody(pcm))}), "no data chunk"},
      {"short format chunk", testing::riffWave({testing::chunk("fmt ", Bytes(10, 1)), testing::chunk("data", samples)}),
       "format chunk is 10 bytes"},
      {"float samples", withFormat({.tag = 3, .bits = 32}), "unsupported sample format 3"},
      {"extensible float", testing::riffWave({testing::chunk("fmt ", testing::fmtBody({.tag = 0xFFFE, .bits = 32}, 3)),
                                              testing::chunk("data", samples)}),
       "unsupported sample format 3"},
      {"24-bit", withFormat({.bits = 24}), "unsupported sample size 24"},
      {"six channels", withFormat({.channels = 6}), "unsupported channel count 6"},
      {"zero sample rate", withFormat({.sampleRate = 0}), "invalid sample rate 0"},
      {"wrong block size", withFormat({.blockAlign = 3}), "block size 3"},
      {"truncated data", truncated, "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundClip clip = parse(c.bytes);
    EXPECT_FALSE(clip.ok());
    EXPECT_NE(clip.error.find(c.reason), std::string::npos) << clip.error;
    EXPECT_TRUE(clip.samples.empty());
    EXPECT_EQ(clip.length(), 0.0);
    EXPECT_EQ(clip.file, "sounds/x.wav");
  }
}

class AudioClipContent : public ::testing::Test {
 protected:
  testing::TempDir dir;
  // The order of these members matters: the runtime needs the folder's path, and the reference
  // below needs the runtime.
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.contentDir = dir.path(), .installGame = false});
  AudioSystem& audio = *rt->system<AudioSystem>();

  AudioSource& source(const std::string& clip) {
    auto& s = rt->createObject("Source").addComponent<AudioSource>();
    s.clip = clip;
    return s;
  }
};

TEST_F(AudioClipContent, GoodClipLoadsOnceAndPlays) {
  testing::writeToneWav(dir / "sounds/jump.wav", 0.5);
  AudioSource& a = source("sounds/jump.wav");
  AudioSource& b = source("sounds/jump.wav");
  // Asking for the length is enough to load the clip, before anything plays.
  EXPECT_NEAR(a.length(), 0.5, 1e-3);
  // Equal addresses mean that both lookups share one decoded clip.
  EXPECT_EQ(audio.clips().get("sounds/jump.wav").get(), audio.clips().get("sounds/jump.wav").get());
  std::filesystem::remove(dir / "sounds/jump.wav");  // cached: the file is not read again
  // This source had not used its clip before the file was removed, so it plays from what the first
  // one loaded.
  b.play();
  EXPECT_TRUE(b.isPlaying());
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

TEST_F(AudioClipContent, MissingOrBrokenFileIsReportedOnceAndStaysSilent) {
  testing::ExpectErrorLog missing("file not found");
  testing::ExpectErrorLog broken("no format chunk");
  // A bare 12-byte header without chunks. Its size field says 1, yet the expected complaint is the
  // missing format chunk.
  testing::writeBytes(dir / "sounds/broken.wav", Bytes{'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'});
  for (const char* file : {"sounds/missing.wav", "sounds/broken.wav"}) {
    SCOPED_TRACE(file);
    AudioSource& a = source(file);
    AudioSource& b = source(file);
    // Two sources each try to play and ask for the length, and a frame follows. A single error per
    // file means that the failure is remembered and not retried with a new report.
    for (AudioSource* s : {&a, &b}) {
      s->play();
      EXPECT_FALSE(s->isPlaying());
      EXPECT_EQ(s->length(), 0.0);
    }
    rt->frame(0.1);
    EXPECT_EQ(rt->log().count(LogLevel::Error, file), 1u);
  }
  // Over both files each reason appears once, so neither file was reported with the other's error.
  EXPECT_EQ(rt->log().count(LogLevel::Error, "file not found"), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "no format chunk"), 1u);
}

}  // namespace
}  // namespace ashblade
