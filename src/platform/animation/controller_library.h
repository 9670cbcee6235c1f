#pragma once
// Loads controller files on first use and keeps them, so that every Animator naming a file shares
// one parsed controller. A file that cannot be used is reported once, in the log, with the file
// and the state or field at fault; later requests for it get nothing without a new report.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/animation/animator_controller.h"

namespace ashblade {

class HookRegistry;
class Runtime;

class ControllerLibrary {
 public:
  ControllerLibrary(Runtime& runtime, const HookRegistry& hooks) : runtime_(runtime), hooks_(hooks) {}

  /// The controller in `file` (content-relative); nullptr when it cannot be used.
  std::shared_ptr<const AnimatorController> get(const std::string& file);
  /// The error that made `file` unusable; empty when it loaded or was never asked for.
  std::string errorOf(const std::string& file) const;
  /// Forgets every loaded file (the next request reads it again).
  void clear();

 private:
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
  };
  Entry load(const std::string& file) const;

  Runtime& runtime_;
  const HookRegistry& hooks_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace ashblade
