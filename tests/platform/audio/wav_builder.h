#pragma once
// Builds WAV files byte by byte for the audio tests: good files with a sine tone, and the pieces
// (chunks, format bodies) to assemble malformed ones.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ashblade::testing {

using Bytes = std::vector<std::uint8_t>;

struct WavFormat {
  std::uint16_t tag = 1;  // 1 = PCM, 3 = float, 0xFFFE = extensible
  std::uint16_t channels = 1;
  std::uint32_t sampleRate = 8000;
  std::uint16_t bits = 16;
  /// 0: channels * bits / 8.
  std::uint16_t blockAlign = 0;
};

/// Body of a "fmt " chunk (16 bytes; 40 for extensible, with `subformat` as its code).
Bytes fmtBody(const WavFormat& format, std::uint16_t subformat = 1);
/// One chunk: tag, little-endian size, body and a pad byte when the size is odd.
Bytes chunk(const std::string& tag, const Bytes& body);
/// "RIFF" size "WAVE" followed by the chunks given.
Bytes riffWave(const std::vector<Bytes>& chunks);

/// Samples of a sine tone, interleaved over the channels, as 16-bit values.
std::vector<std::int16_t> tone(const WavFormat& format, double seconds, double amplitude = 0.5, double hz = 440);
/// A complete PCM file of `samples` (8-bit files store them as unsigned bytes).
Bytes pcmWav(const WavFormat& format, const std::vector<std::int16_t>& samples);

void writeBytes(const std::filesystem::path& path, const Bytes& bytes);
/// Writes a PCM tone file of `seconds` under `path`, creating folders.
void writeToneWav(const std::filesystem::path& path, double seconds, const WavFormat& format = {});

}  // namespace ashblade::testing
