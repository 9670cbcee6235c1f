/*
 * Gives a show result's enumerator name, or "?" for a value outside the enumeration.
 */
#include "platform/ads/show_result.h"

namespace ashblade {

const char* toString(ShowResult result) {
  switch (result) {
    case ShowResult::Finished: return "Finished";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Failed: return "Failed";
  }
  return "?";
}

}  // namespace ashblade
