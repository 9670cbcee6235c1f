#pragma once
// Reads Ogg Vorbis files (the music: a fraction of the size of the same sound as WAV), mono or
// stereo, into 16-bit samples. Decoding uses stb_vorbis. A damaged, empty or oversized stream is
// rejected with a reason, never a crash.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "platform/audio/sound_clip.h"

namespace ashblade {

/// Longest sound decoded, in seconds of frames at the stream's rate; past it the file is refused
/// rather than filling memory (a few minutes of music is far below).
inline constexpr double kMaxVorbisSeconds = 15 * 60;

/// Decodes the bytes of an Ogg Vorbis file. On failure the clip has `error` set and no samples.
SoundClip parseVorbis(std::span<const std::byte> bytes, std::string shownName);

/// Reads and decodes an Ogg Vorbis file; a missing or unreadable file is reported like a damaged one.
SoundClip readVorbisFile(const std::filesystem::path& path, std::string shownName);

}  // namespace ashblade
