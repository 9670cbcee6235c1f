#pragma once
// Readable C++ type names for log messages.

#include <string>
#include <typeinfo>

namespace ashblade {

/// Demangled name without namespaces, e.g. "PlayerControl".
std::string readableTypeName(const char* mangled);
inline std::string readableTypeName(const std::type_info& info) { return readableTypeName(info.name()); }

}  // namespace ashblade
