/*
 * Holds the component methods that need the full runtime types; they hand enabling and routines on
 * to the world and scheduler.
 */
#include "platform/scene/component.h"

#include "platform/core/type_name.h"
#include "platform/reflect/component_type.h"
#include "platform/runtime/object_world.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void Component::setEnabled(bool enabled) {
  // Setting the same value again must not notify the world; before attachment there is no object
  // to notify through.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_) runtime().world().componentEnabledChanged(*this);
}

std::string Component::typeName() const { return type_ ? type_->name() : readableTypeName(typeid(*this)); }

void Component::startRoutine(Routine routine) { runtime().routines().start(*this, std::move(routine)); }

void Component::stopAllRoutines() { runtime().routines().stopAll(*this); }

}  // namespace ashblade
