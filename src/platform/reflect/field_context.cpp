/*
 * Supplies the default content path, which a context may override.
 */
#include "platform/reflect/field_context.h"

#include "platform/scene/scene_object.h"

namespace ashblade {

std::string FieldContext::pathOf(const SceneObject& object) const { return object.path(); }

}  // namespace ashblade
