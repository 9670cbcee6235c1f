/*
 * Checks the RIFF/WAVE header, walks the chunks after it and turns the sound data into 16-bit
 * samples. parseWav() does the walk and readFormat() vets the format chunk; samples are converted
 * only after the loop, because the data chunk may come first. Refusals go through failed(), which
 * gives a clip with a reason and no samples. readWavFile() loads a file and hands its bytes to
 * parseWav().
 */
#include "platform/audio/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace ashblade {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from single bytes, low one first, so it works at odd offsets and on any byte
// order: 0x44 0xAC gives 0xAC44, which is 44100. The caller must have checked that both bytes
// exist.
std::uint16_t u16(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) | (std::to_integer<unsigned>(b[at + 1]) << 8));
}

std::uint32_t u32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint32_t>(u16(b, at)) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

bool tagIs(std::span<const std::byte> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// Tags come from the file, so bytes outside printable ASCII become '?' before they reach a
// message.
std::string tagText(std::span<const std::byte> b, std::size_t at) {
  std::string s;
  for (std::size_t i = 0; i < 4; ++i) {
    char c = static_cast<char>(b[at + i]);
    s += (c >= 32 && c < 127) ? c : '?';
  }
  return s;
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

SoundClip failed(std::string shownName, const std::string& reason) {
  SoundClip clip;
  clip.file = std::move(shownName);
  clip.error = reason;
  return clip;
}

// Reads the "fmt " chunk body; returns a reason when it cannot be used.
std::optional<std::string> readFormat(std::span<const std::byte> body, Format& f) {
  if (body.size() < 16) return "format chunk is " + std::to_string(body.size()) + " bytes, needs at least 16";
  f.tag = u16(body, 0);
  f.channels = u16(body, 2);
  f.sampleRate = u32(body, 4);
  f.blockAlign = u16(body, 12);
  f.bits = u16(body, 14);
  if (f.tag == kFormatExtensible) {
    // cbSize(2) validBits(2) channelMask(4) then the subformat GUID, whose first two bytes are the
    // plain format code.
    if (body.size() < 40) return std::string("extensible format chunk is too short");
    // Offset 24 is the 16 basic bytes plus the 2 + 2 + 4 bytes of the fields listed above.
    f.tag = u16(body, 24);
  }
  if (f.tag != kFormatPcm) return "unsupported sample format " + std::to_string(f.tag) + " (only PCM is supported)";
  if (f.bits != 8 && f.bits != 16) return "unsupported sample size " + std::to_string(f.bits) + " bits (8 or 16)";
  if (f.channels != 1 && f.channels != 2)
    return "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo)";
  if (f.sampleRate == 0 || f.sampleRate > 384000) return "invalid sample rate " + std::to_string(f.sampleRate);
  // For 16-bit stereo this must be 2 * 2 = 4. The check also rules out 0, which parseWav() later
  // divides by.
  if (f.blockAlign != f.channels * (f.bits / 8))
    return "block size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
           " channel(s) of " + std::to_string(f.bits) + " bits";
  return std::nullopt;
}

}  // namespace

SoundClip parseWav(std::span<const std::byte> bytes, std::string shownName) {
  if (bytes.size() < 12) return failed(std::move(shownName), "not a WAV file (too short for a RIFF header)");
  if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
    return failed(std::move(shownName), "not a WAV file (no RIFF/WAVE header)");

  // The RIFF size field is not trusted (streaming writers leave it unset); chunks are walked over
  // the bytes actually present.
  std::optional<Format> format;
  std::optional<std::span<const std::byte>> data;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::uint32_t size = u32(bytes, at + 4);
    std::size_t bodyAt = at + 8;
    // The loop condition keeps bodyAt within the file, so this subtraction cannot wrap, as adding
    // a huge size to bodyAt could with a 32-bit size_t.
    if (size > bytes.size() - bodyAt)
      return failed(std::move(shownName),
                    "chunk '" + tagText(bytes, at) + "' runs past the end of the file (truncated)");
    std::span<const std::byte> body = bytes.subspan(bodyAt, size);
    // The first format chunk and the first data chunk count; later ones are skipped like unknown
    // chunks.
    if (tagIs(bytes, at, "fmt ") && !format) {
      Format f;
      if (auto reason = readFormat(body, f)) return failed(std::move(shownName), *reason);
      format = f;
    } else if (tagIs(bytes, at, "data") && !data) {
      data = body;
    }
    // A 5-byte body moves on by 6. If the last pad byte is missing, this lands one past the end
    // and the loop stops.
    at = bodyAt + size + (size & 1u);  // chunks are padded to an even size
  }
  if (!format) return failed(std::move(shownName), "no format chunk");
  if (!data) return failed(std::move(shownName), "no data chunk");

  SoundClip clip;
  clip.file = std::move(shownName);
  clip.sampleRate = static_cast<int>(format->sampleRate);
  clip.channels = format->channels;
  // A trailing partial frame is dropped.
  std::size_t frameCount = data->size() / format->blockAlign;
  // In 16-bit stereo, 10 data bytes make 2 whole frames and so 4 samples.
  std::size_t sampleCount = frameCount * format->channels;
  clip.samples.resize(sampleCount);
  if (format->bits == 8) {
    // Unsigned bytes are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    for (std::size_t i = 0; i < sampleCount; ++i)
      clip.samples[i] = static_cast<std::int16_t>((std::to_integer<int>((*data)[i]) - 128) * 256);
  } else {
    for (std::size_t i = 0; i < sampleCount; ++i) clip.samples[i] = static_cast<std::int16_t>(u16(*data, i * 2));
  }
  return clip;
}

SoundClip readWavFile(const std::filesystem::path& path, std::string shownName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return failed(std::move(shownName), "file not found");
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed(std::move(shownName), "cannot open the file");
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failed(std::move(shownName), "cannot read the file");
  return parseWav(std::as_bytes(std::span<const char>(raw)), std::move(shownName));
}

}  // namespace ashblade
