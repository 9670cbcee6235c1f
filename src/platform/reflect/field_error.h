#pragma once
// Raised while reading a field value from content; the scene loader adds the file and object.

#include <stdexcept>
#include <string>

namespace ashblade {

class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ashblade
