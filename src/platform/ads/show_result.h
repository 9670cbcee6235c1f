#pragma once
// How a shown video ended, as the finish callback reports it.

namespace ashblade {

enum class ShowResult {
  Finished,  // watched to the end and closed: a rewarded video earns its reward
  Skipped,   // the viewer ended it early
  Failed,    // it could not be shown (not ready, not a showable ad, unknown placement)
};

const char* toString(ShowResult result);

}  // namespace ashblade
