#include "rewards/volume_change.h"

#include <cmath>
#include <limits>

#include "platform/audio/audio_mixer.h"
#include "platform/runtime/lazy_instance.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "progress/stored_keys.h"

namespace ashblade {

namespace {
struct VolumeChangeShared {
  Ref<VolumeChange> instance;
};

/// The slider's value as a whole level, truncated towards zero (−12.7 gives −12). A value past
/// the int range (a slider authored with a huge range) stops at its end.
int wholeLevel(float value) {
  if (std::isnan(value)) return 0;
  const float t = std::trunc(value);
  if (t <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (t >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(t);
}
}  // namespace

Ref<VolumeChange> VolumeChange::Instance() { return lazyInstance(classWide<VolumeChangeShared>().instance); }

void VolumeChange::onStart() {
  StoreValues& store = runtime().store();
  SaveVolumMAster = store.getInt(stored::MasterVolume);
  SaveVolumMusic = store.getInt(stored::MusicVolume);
  // With SetMaster and SetMusic bound to the sliders, a changed value stores the level again.
  Master->setValue(static_cast<float>(SaveVolumMAster));
  Music->setValue(static_cast<float>(SaveVolumMusic));
  mixer->setFloat("Master", static_cast<float>(SaveVolumMAster));
  mixer->setFloat("Music", static_cast<float>(SaveVolumMusic));
}

void VolumeChange::SetMaster() {
  const int level = wholeLevel(Master->value());
  SaveVolumMAster = level;
  mixer->setFloat("Master", static_cast<float>(level));
  runtime().store().setInt(stored::MasterVolume, level);
}

void VolumeChange::SetMusic() {
  const int level = wholeLevel(Music->value());
  SaveVolumMusic = level;
  mixer->setFloat("Music", static_cast<float>(level));
  runtime().store().setInt(stored::MusicVolume, level);
}

}  // namespace ashblade
