#pragma once
// A fault in a content file (scene, template, level): the message names the file, the object and
// the field. The engine reports it and goes on; it never reaches game code.

#include <stdexcept>
#include <string>

namespace ashblade {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ashblade
