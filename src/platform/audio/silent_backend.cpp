/*
 * Records each call in a table entry per voice instead of playing anything, and ignores calls for
 * ids that are not in the table.
 */
#include "platform/audio/silent_backend.h"

namespace ashblade {

VoiceId SilentBackend::createVoice() {
  VoiceId id = next_++;
  voices_[id] = SilentVoice{};
  return id;
}

// A restart replaces clip and settings but keeps counting in `starts`.
void SilentBackend::start(VoiceId voice, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& params) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.clip = clip;
  it->second.params = params;
  it->second.sounding = true;
  ++it->second.starts;
}

void SilentBackend::stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.sounding = false;
}

void SilentBackend::update(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

// The pointer stays valid until that voice is released, since map entries do not move.
const SilentVoice* SilentBackend::voice(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

std::size_t SilentBackend::soundingCount() const {
  std::size_t n = 0;
  for (const auto& [id, v] : voices_) n += v.sounding ? 1 : 0;
  return n;
}

}  // namespace ashblade
