#pragma once
// Sound clips by content-relative file name, each read from disk once. A file that cannot be
// used is reported once, as an error naming the file, and stays cached as a silent clip of zero
// length so that every source using it is silent without repeating the message.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/sound_clip.h"

namespace ashblade {

class Log;

class ClipCache {
 public:
  ClipCache(std::filesystem::path contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(log) {}

  /// The clip for `file` ("sounds/jump.wav", or an Ogg Vorbis "music/theme.ogg"); nullptr for an empty name. Never fails: a bad file
  /// gives a clip with `error` set.
  std::shared_ptr<const SoundClip> get(const std::string& file);

  std::size_t size() const { return clips_.size(); }

 private:
  std::filesystem::path contentDir_;
  Log& log_;
  std::unordered_map<std::string, std::shared_ptr<const SoundClip>> clips_;
};

}  // namespace ashblade
