#pragma once
// The loading screen: loads the current level's scene (MenuManager's Level) in the background
// and shows the progress as a filling bar and a whole percentage ("57%").

#include <memory>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ashblade {

class AsyncSceneLoad;

class LoadingProcess : public Component {
 public:
  /// The progress bar (fill amount 0 to 1).
  Ref<Image> imgProcess;
  /// The percentage.
  Ref<Text> imgProcessText;

  void onStart() override;

  /// Shows a load's reported progress: the runtime reports 0.9 once only activation is left, so
  /// the bar is full at 0.9, and the percentage is that fraction truncated (0.3 shows 33%).
  void showProgress(float reported);

  static void describe(TypeBuilder<LoadingProcess>& t);

 private:
  Routine Loading();

  std::shared_ptr<AsyncSceneLoad> load_;
  float fraction_ = 0;
  int percentage_ = 0;
};

}  // namespace ashblade
