#pragma once
// The volume page: an overall and a music slider, each driving the mixer parameter of the same
// name ("Master", "Music") and remembered in the settings store as a whole number ("master",
// "music"). Every scene with a volume page applies the stored levels when it starts.

#include "platform/audio/mixer_ref.h"
#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/ui/slider.h"

namespace ashblade {

class VolumeChange : public Component {
 public:
  /// The cached volume page; when empty, the first one found, which is then cached.
  static Ref<VolumeChange> Instance();

  MixerRef mixer;
  Ref<Slider> Master;
  Ref<Slider> Music;
  /// The current levels, in the mixer's unit.
  int SaveVolumMAster = 0;
  int SaveVolumMusic = 0;

  void onStart() override;

  /// Applies and stores the overall slider's value, truncated towards zero.
  void SetMaster();
  /// The same for the music slider.
  void SetMusic();

  static void describe(TypeBuilder<VolumeChange>& t);
};

}  // namespace ashblade
