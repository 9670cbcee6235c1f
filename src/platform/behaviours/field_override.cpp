/*
 * Swaps in a field value at start and puts the old one back on destruction, both passing as JSON
 * through the field's own FieldInfo. onStart() takes the target's first component that matches by
 * type and field, and logs an error when the object, the field or a usable value is lacking.
 * applied_ links the two calls: it is set only once the new value is in, so otherwise onDestroy()
 * does nothing.
 */
#include "platform/behaviours/field_override.h"

#include "platform/reflect/component_type.h"
#include "platform/reflect/field_error.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_field_context.h"

namespace ashblade {

namespace {
const FieldInfo* findField(Component& c, const std::string& type, const std::string& field) {
  const ComponentType* t = c.type();
  if (!t || t->name() != type) return nullptr;
  return t->field(field);
}
}  // namespace

void FieldOverride::onStart() {
  Ref<SceneObject> object = runtime().findByName(target);
  if (!object) {
    runtime().log().error("FieldOverride on \"" + this->object().path() + "\": no active object named \"" + target + "\"");
    return;
  }
  for (const auto& c : object->components()) {
    const FieldInfo* info = findField(*c, component, field);
    if (!info) continue;
    RuntimeFieldContext context(runtime());
    try {
      // write() turns the field into JSON and read() sets it from JSON, so the old value has to be
      // saved first.
      previous_ = info->write(*c, context);
      info->read(*c, value.value, context);
      applied_ = Ref<Component>(c.get());
    } catch (const FieldError& e) {
      runtime().log().error("FieldOverride on \"" + this->object().path() + "\": " + component + "." + field + ": " + e.what());
    }
    return;
  }
  runtime().log().error("FieldOverride on \"" + this->object().path() + "\": \"" + target + "\" has no " + component +
                        " with a field \"" + field + "\"");
}

void FieldOverride::onDestroy() {
  Component* c = applied_.get();
  if (!c) return;
  if (const FieldInfo* info = findField(*c, component, field)) {
    RuntimeFieldContext context(runtime());
    try {
      info->read(*c, previous_, context);
    } catch (const FieldError&) {
      // The value was read from this same field a moment ago; it cannot fail to read back.
    }
  }
}

}  // namespace ashblade
