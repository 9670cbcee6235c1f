#pragma once
// Finish callbacks waiting for the next frame. A service posts a result when a video ends (or
// fails to start); deliver() calls each callback once, in posting order. A callback that shows
// another video posts for a later frame, never into the batch being delivered. A callback that
// throws is logged and the others still run.

#include <utility>
#include <vector>

#include "platform/ads/ad_service.h"

namespace ashblade {

class Log;

class ResultOutbox {
 public:
  /// An empty callback is dropped (a show without callback reports nothing).
  void post(FinishCallback callback, ShowResult result);
  void deliver(Log& log);
  bool empty() const { return pending_.empty(); }

 private:
  std::vector<std::pair<FinishCallback, ShowResult>> pending_;
};

}  // namespace ashblade
