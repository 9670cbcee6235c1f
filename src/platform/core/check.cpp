/*
 * Prints the failed check as one line on stderr, then aborts the process.
 */
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace ashblade::detail {

void checkFailed(const char* condition, const char* file, int line, std::string_view message) {
  // The length is passed along because a string_view need not end in a zero.
  std::fprintf(stderr, "%s:%d: check failed: %s: %.*s\n", file, line, condition, static_cast<int>(message.size()),
               message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace ashblade::detail
