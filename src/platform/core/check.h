#pragma once
// Checks of programmer errors: a broken promise between parts of the code (a type registered
// twice, runtimes torn down out of order, a handle table used wrongly). A failed check prints the
// condition, where it failed and why to stderr, then aborts, in every build: carrying on would
// corrupt memory or state silently. Bad content is never checked this way: it is logged and
// survived (see Log).
//
//   ASHBLADE_CHECK(byName_.find(name) == byName_.end(), "component type registered twice: " + name);

#include <string>
#include <string_view>

namespace ashblade::detail {

/// Prints "file:line: check failed: condition: message" to stderr and aborts.
[[noreturn]] void checkFailed(const char* condition, const char* file, int line, std::string_view message);

}  // namespace ashblade::detail

/// Aborts with `message` (anything a std::string can be made from) unless `condition` holds. The
/// message is only built when the check fails.
#define ASHBLADE_CHECK(condition, message)                                                       \
  do {                                                                                           \
    if (!(condition)) [[unlikely]]                                                               \
      ::ashblade::detail::checkFailed(#condition, __FILE__, __LINE__, std::string(message));      \
  } while (false)
