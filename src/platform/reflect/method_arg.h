#pragma once
// The argument a named operation (UI bindings, animation events) is called with.

#include <string>
#include <variant>

namespace ashblade {

/// Argument of a named operation: none, a whole number, a number, a text or a flag.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

}  // namespace ashblade
