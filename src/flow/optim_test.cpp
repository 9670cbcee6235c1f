/*
 * Requests vertical sync and a frame-rate target once, at start.
 */
#include "flow/optim_test.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

void OptimTest::onStart() {
  runtime().time().setVSyncCount(1);
  runtime().time().setTargetFrameRate(61);
}

}  // namespace ashblade
