/*
 * Turns the implementation's mangled type names into short ones for messages: the C++ ABI
 * demangler expands the name, then a scan cuts the leading namespaces. throwMissingReference
 * builds its exception text from the result.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/missing_reference.h"

namespace ashblade {

std::string readableTypeName(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so the owner must release it with free, not
  // delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
  // A name that cannot be demangled is used as it came.
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Drop namespace qualifiers outside template arguments.
  std::size_t cut = std::string::npos;
  // Only a "::" at depth 0 moves the cut, so "ashblade::Box<ashblade::Foo>" becomes
  // "Box<ashblade::Foo>".
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 1;
  }
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

void throwMissingReference(const char* typeName) {
  throw MissingReference("missing reference to " + readableTypeName(typeName));
}

}  // namespace ashblade
