/*
 * Loads sounds on first request, choosing the reader by file extension, and hands out shared clips
 * from then on.
 */
#include "platform/audio/clip_cache.h"

#include "platform/audio/vorbis_reader.h"
#include "platform/audio/wav_reader.h"
#include "platform/core/log.h"

namespace ashblade {

std::shared_ptr<const SoundClip> ClipCache::get(const std::string& file) {
  if (file.empty()) return nullptr;
  auto it = clips_.find(file);
  if (it != clips_.end()) return it->second;
  // Ogg Vorbis for long sounds (the music), WAV for the rest.
  const bool vorbis = std::filesystem::path(file).extension() == ".ogg";
  auto clip = std::make_shared<const SoundClip>(vorbis ? readVorbisFile(contentDir_ / file, file)
                                                       : readWavFile(contentDir_ / file, file));
  if (!clip->ok()) log_.error("cannot load sound \"" + file + "\": " + clip->error);
  // Stored whether or not it loaded, so a failure is logged once and the file is not read again by
  // this cache.
  clips_.emplace(file, clip);
  return clip;
}

}  // namespace ashblade
