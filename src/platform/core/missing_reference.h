#pragma once
// Thrown by the engine when game code uses an empty required reference. The runtime catches it at
// the boundary of the callback or timed routine that was running, logs an error naming the
// component and the callback, and goes on with the frame. Game code never throws or catches it.

#include <stdexcept>
#include <string>

namespace ashblade {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

/// Throws MissingReference; kept out of line so that templates using it stay small.
[[noreturn]] void throwMissingReference(const char* typeName);

}  // namespace ashblade
