#include "platform/audio/clip_cache.h"

#include "platform/audio/wav_reader.h"
#include "platform/core/log.h"

namespace ashblade {

std::shared_ptr<const SoundClip> ClipCache::get(const std::string& file) {
  if (file.empty()) return nullptr;
  auto it = clips_.find(file);
  if (it != clips_.end()) return it->second;
  auto clip = std::make_shared<const SoundClip>(readWavFile(contentDir_ / file, file));
  if (!clip->ok()) log_.error("cannot load sound \"" + file + "\": " + clip->error);
  clips_.emplace(file, clip);
  return clip;
}

}  // namespace ashblade
