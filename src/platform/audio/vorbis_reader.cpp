/*
 * Decodes a whole Ogg Vorbis stream from memory into one clip of 16-bit samples. readVorbisFile()
 * loads the file and passes its bytes to parseVorbis(), which opens the decoder, checks channels
 * and sample rate, then appends chunk after chunk until no frames are left. Refusals return
 * through unreadableVorbis(), which starts a new clip, so samples gathered before a late refusal
 * are not kept.
 */
#include "platform/audio/vorbis_reader.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

// The whole decoder is in this header; this file holds its one copy.
#include <stb/stb_vorbis.h>

namespace ashblade {
namespace {

SoundClip unreadableVorbis(std::string shownName, std::string why) {
  SoundClip clip;
  clip.file = std::move(shownName);
  clip.error = std::move(why);
  return clip;
}

// Closes the decoder on every return path of parseVorbis(); `v` stays null when opening failed.
struct Decoder {
  stb_vorbis* v = nullptr;
  ~Decoder() {
    if (v) stb_vorbis_close(v);
  }
};

}  // namespace

SoundClip parseVorbis(std::span<const std::byte> bytes, std::string shownName) {
  if (bytes.empty()) return unreadableVorbis(std::move(shownName), "the file is empty");
  // stb_vorbis takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return unreadableVorbis(std::move(shownName), "the file is too large");
  int openError = 0;
  Decoder d;
  d.v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               &openError, nullptr);
  if (!d.v) return unreadableVorbis(std::move(shownName), "not an Ogg Vorbis stream (error " + std::to_string(openError) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(d.v);
  if (info.channels != 1 && info.channels != 2)
    return unreadableVorbis(std::move(shownName), std::to_string(info.channels) + " channels (1 or 2 are supported)");
  if (info.sample_rate < 1000 || info.sample_rate > 192000)
    return unreadableVorbis(std::move(shownName), "sample rate " + std::to_string(info.sample_rate) + " Hz is out of range");

  SoundClip clip;
  clip.file = std::move(shownName);
  clip.channels = info.channels;
  clip.sampleRate = static_cast<int>(info.sample_rate);
  // At 48000 Hz the limit is 900 * 48000 = 43,200,000 frames, whatever the channel count.
  const auto maxFrames = static_cast<std::size_t>(kMaxVorbisSeconds * info.sample_rate);
  constexpr int kChunkFrames = 4096;
  std::vector<short> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
  for (;;) {
    // The call is given the room in shorts but returns frames per channel: in stereo, 8192 shorts
    // hold at most 4096 frames, and `frames * info.channels` turns the result back into samples.
    const int frames =
        stb_vorbis_get_samples_short_interleaved(d.v, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    clip.samples.insert(clip.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    // Checked after each chunk, so an overlong stream stops at most 4096 frames past the limit.
    if (clip.frames() > maxFrames)
      return unreadableVorbis(std::move(clip.file), "longer than " + std::to_string(static_cast<int>(kMaxVorbisSeconds)) + " s");
  }
  // Refuses only a stream that gave nothing; after an error further in, the clip keeps the samples
  // decoded so far.
  if (stb_vorbis_get_error(d.v) != VORBIS__no_error && clip.samples.empty())
    return unreadableVorbis(std::move(clip.file), "damaged Ogg Vorbis stream");
  if (clip.samples.empty()) return unreadableVorbis(std::move(clip.file), "the stream holds no sound");
  return clip;
}

SoundClip readVorbisFile(const std::filesystem::path& path, std::string shownName) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return unreadableVorbis(std::move(shownName), "file not found");
  std::ifstream in(path, std::ios::binary);
  if (!in) return unreadableVorbis(std::move(shownName), "cannot open the file");
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return unreadableVorbis(std::move(shownName), "cannot read the file");
  return parseVorbis(std::as_bytes(std::span<const char>(raw)), std::move(shownName));
}

}  // namespace ashblade
