// Reading Ogg Vorbis clips (the music): the shipped theme decodes through the clip cache, and
// broken streams give an error and a silent clip, never a crash.

#include "platform/audio/vorbis_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <span>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/clip_cache.h"
#include "platform/core/log.h"

namespace ashblade {
namespace {

const std::filesystem::path kContent = ASHBLADE_CONTENT_DIR;

std::vector<std::byte> themeBytes() {
  std::ifstream in(kContent / "music/theme.ogg", std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(raw.size());
  std::memcpy(bytes.data(), raw.data(), raw.size());
  return bytes;
}

TEST(VorbisClip, TheClipCacheDecodesOggFilesAsVorbis) {
  Log log;
  ClipCache cache(kContent, log);
  auto clip = cache.get("music/theme.ogg");
  ASSERT_TRUE(clip->ok()) << clip->error;
  EXPECT_EQ(clip->file, "music/theme.ogg");
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_NEAR(clip->length(), 25.6, 0.01);  // the loop keeps its exact length
  EXPECT_TRUE(log.lines().empty());
}

TEST(VorbisClip, BrokenStreamsAreRefusedWithAReason) {
  const std::vector<std::byte> theme = themeBytes();
  ASSERT_GT(theme.size(), 10000u);
  std::vector<std::byte> noise(4096);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::byte>((i * 7919u) >> 3);
  std::vector<std::byte> headerOnly(theme.begin(), theme.begin() + 60);
  std::vector<std::byte> damaged = theme;
  for (std::size_t i = 200; i < damaged.size(); i += 97) damaged[i] ^= std::byte{0x5a};

  struct Case {
    const char* name;
    std::span<const std::byte> bytes;
  };
  const Case cases[] = {{"empty", {}}, {"not Vorbis", noise}, {"cut after its first page", headerOnly}};
  for (const Case& c : cases) {
    SoundClip clip = parseVorbis(c.bytes, "music/x.ogg");
    EXPECT_FALSE(clip.ok()) << c.name;
    EXPECT_FALSE(clip.error.empty()) << c.name;
    EXPECT_TRUE(clip.samples.empty()) << c.name;
    EXPECT_EQ(clip.file, "music/x.ogg");
  }
  // Damage inside the sound data: whatever decodes is kept or the file is refused, never a crash.
  SoundClip clip = parseVorbis(damaged, "music/x.ogg");
  EXPECT_TRUE(clip.ok() ? !clip.samples.empty() : !clip.error.empty());

  Log log;
  log.setEcho(false);
  ClipCache cache(kContent, log);
  EXPECT_FALSE(cache.get("music/missing.ogg")->ok());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("music/missing.ogg"), std::string::npos);
}

}  // namespace
}  // namespace ashblade
