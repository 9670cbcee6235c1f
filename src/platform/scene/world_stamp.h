#pragma once
// Tells whether a transform's world matrix may have changed since it was last stamped, from the
// transform's first line alone: a script that places one object from another each frame can
// skip the work while neither moved. Only "may": a change that puts back the same values still
// counts as a change.
//
//   if (!fromStamp_.changed(target) && !ownStamp_.changed(own)) return;
//   fromStamp_.stamp(target);  // before own moves, in case own is above target
//   own.setPosition(target.position() + offset);
//   ownStamp_.stamp(own);

#include <cstdint>

#include "platform/core/handle_epoch.h"
#include "platform/scene/transform.h"

namespace ashblade {

class WorldStamp {
 public:
  /// Whether `t`'s world matrix may differ from what it was at the last stamp(t). True before
  /// the first stamp and for any other transform than the one stamped, and after any object
  /// went (another transform may since have come to the same address).
  bool changed(const Transform& t) const {
    return of_ != &t || epoch_ != HandleEpoch::now() || t.worldVersion() != version_;
  }

  /// Computes `t`'s world matrix if it is stale (a version moves only when a valid matrix goes
  /// stale, so a stale one could change unseen) and remembers its version.
  void stamp(const Transform& t) {
    t.localToWorld();
    of_ = &t;
    epoch_ = HandleEpoch::now();
    version_ = t.worldVersion();
  }

  /// Forgets the stamp: changed() is true again.
  void reset() { of_ = nullptr; }

 private:
  const Transform* of_ = nullptr;
  std::uint64_t epoch_ = 0;
  std::uint32_t version_ = 0;
};

}  // namespace ashblade
