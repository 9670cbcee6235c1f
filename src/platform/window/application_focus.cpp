/*
 * Passes a focus change on to the scene in three steps: save the settings on a loss, list the
 * active objects, then call their components.
 */
#include "platform/window/application_focus.h"

#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"

namespace ashblade {

void applicationFocusChanged(Runtime& runtime, bool focused) {
  if (!focused) runtime.settingsStore().flush();
  // Collected first: the callbacks may create, move or deactivate objects.
  std::vector<Ref<SceneObject>> objects;
  runtime.visitActive([&](SceneObject& o) {
    objects.emplace_back(&o);
    return true;
  });
  // Checked again here, since an earlier callback may have removed or deactivated this object.
  for (const Ref<SceneObject>& ref : objects)
    if (SceneObject* o = ref.get(); o && o->activeInHierarchy())
      runtime.dispatch(*o, "onApplicationFocus", [focused](Component& c) { c.onApplicationFocus(focused); });
}

}  // namespace ashblade
