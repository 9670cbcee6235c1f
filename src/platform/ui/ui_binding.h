#pragma once
// A UI event binding: which named operation of which object a widget calls when clicked, pressed,
// released or changed. In content:
//
//   {"target": "Player", "component": "PlayerControl", "method": "BtnMove", "arg": -1}
//
// `component` (optional) limits the call to components of that registered type; otherwise every
// component of the target that has the operation is called. `arg` (optional) is a number, text or
// flag. A slider or dropdown passes its new value to a one-argument operation when no `arg` is
// given. The target must exist when the file is read and must have the operation; an operation
// that cannot be called later (target destroyed, wrong argument) is logged, never thrown.

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/reflect/method_arg.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

class Runtime;

struct UiBinding {
  Ref<SceneObject> target;
  /// The target's path as authored; used to find it again (and in messages) if it went away.
  std::string targetPath;
  /// Registered component type name; empty: any component with the operation.
  std::string component;
  std::string method;
  /// std::monostate when none was given.
  MethodArg arg;
};

/// Calls one binding; `value` goes to a one-argument operation when the binding has no arg.
void invokeBinding(Runtime& runtime, const UiBinding& binding, const MethodArg& value = {});
/// Calls every binding of a list in order (a copy, so a call may change the list).
void invokeBindings(Runtime& runtime, std::vector<UiBinding> bindings, const MethodArg& value = {});

}  // namespace ashblade
