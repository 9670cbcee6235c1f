#pragma once
// Common base of everything a handle can name: scene objects and components.

#include "platform/core/handle.h"

namespace ashblade {

class EngineObject {
 public:
  EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  Handle handle() const { return handle_; }

 private:
  friend class Registry;
  Handle handle_;
};

}  // namespace ashblade
