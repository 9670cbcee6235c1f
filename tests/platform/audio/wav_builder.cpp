/*
 * Assembles WAV files in memory from the inside out: a format body and sample bytes are wrapped
 * into chunks, and the chunks into a RIFF container. Sizes are computed from the bytes passed in,
 * but format values are written unchecked, which lets tests describe invalid files. The tone
 * helpers feed the same path, and only the last two functions touch the disk.
 */
#include "platform/audio/wav_builder.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace ashblade::testing {
namespace {

void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, so 8000 (0x1F40) becomes 40 1F 00 00.
void put32(Bytes& b, std::uint32_t v) {
  put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(b, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

Bytes fmtBody(const WavFormat& f, std::uint16_t subformat) {
  // 16-bit stereo gives 4. A nonzero blockAlign replaces this and also changes the byte rate
  // below.
  std::uint16_t block = f.blockAlign ? f.blockAlign : static_cast<std::uint16_t>(f.channels * f.bits / 8);
  Bytes b;
  put16(b, f.tag);
  put16(b, f.channels);
  put32(b, f.sampleRate);
  put32(b, f.sampleRate * block);
  put16(b, block);
  put16(b, f.bits);
  if (f.tag == 0xFFFE) {
    // 2 bytes of valid bits, 4 of channel mask and 16 of GUID, whose first two bytes are the
    // subformat.
    put16(b, 22);      // extension size
    put16(b, f.bits);  // valid bits
    put32(b, f.channels == 2 ? 3u : 4u);
    put16(b, subformat);
    // Rest of the KSDATAFORMAT GUID.
    for (std::uint8_t x : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      b.push_back(x);
  }
  return b;
}

Bytes chunk(const std::string& tag, const Bytes& body) {
  Bytes b(tag.begin(), tag.end());
  // The size leaves out the pad byte added below.
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

Bytes riffWave(const std::vector<Bytes>& chunks) {
  Bytes content{'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) content.insert(content.end(), c.begin(), c.end());
  Bytes b{'R', 'I', 'F', 'F'};
  // Counts "WAVE" and the chunks but not the 8 bytes before them, so a file without chunks says 4.
  put32(b, static_cast<std::uint32_t>(content.size()));
  b.insert(b.end(), content.begin(), content.end());
  return b;
}

std::vector<std::int16_t> tone(const WavFormat& f, double seconds, double amplitude, double hz) {
  auto frames = static_cast<std::size_t>(std::lround(seconds * f.sampleRate));
  std::vector<std::int16_t> out;
  out.reserve(frames * f.channels);
  for (std::size_t i = 0; i < frames; ++i) {
    double v = amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / f.sampleRate);
    // Every channel gets the same value; amplitude must stay within 1 to fit 16 bits.
    for (int c = 0; c < f.channels; ++c) out.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
  }
  return out;
}

Bytes pcmWav(const WavFormat& f, const std::vector<std::int16_t>& samples) {
  Bytes data;
  for (std::int16_t s : samples) {
    // 8-bit samples are unsigned around 128: -32768 becomes 0 and 32767 becomes 255.
    if (f.bits == 8) data.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
    else put16(data, static_cast<std::uint16_t>(s));
  }
  return riffWave({chunk("fmt ", fmtBody(f)), chunk("data", data)});
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  // Opening a stream does not create missing folders.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeToneWav(const std::filesystem::path& path, double seconds, const WavFormat& format) {
  writeBytes(path, pcmWav(format, tone(format, seconds)));
}

}  // namespace ashblade::testing
