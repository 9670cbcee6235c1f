#pragma once
// Reads RIFF/WAVE files holding PCM sound: 8-bit (unsigned) or 16-bit (signed little-endian),
// mono or stereo, plain or WAVE_FORMAT_EXTENSIBLE with a PCM subformat. Chunks may come in any
// order; unknown chunks are skipped. Anything else is rejected with a reason, never a crash.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "platform/audio/sound_clip.h"

namespace ashblade {

/// Decodes the bytes of a WAV file. On failure the clip has `error` set and no samples.
SoundClip parseWav(std::span<const std::byte> bytes, std::string shownName);

/// Reads and decodes a WAV file; a missing or unreadable file is reported like a malformed one.
SoundClip readWavFile(const std::filesystem::path& path, std::string shownName);

}  // namespace ashblade
