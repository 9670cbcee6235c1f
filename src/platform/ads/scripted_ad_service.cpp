/*
 * An ad service whose outcomes are set by its caller. show() records the call and parks its
 * callback, finishPending() gives each parked callback a result and posts it, and the next
 * update() calls it. Frame time is ignored, so no video ends by itself.
 */
#include "platform/ads/scripted_ad_service.h"

#include <utility>

namespace ashblade {

// Creates the placement on first mention, so setReady or setKind also makes a name known to
// placementContent().
ScriptedAdService::Placement& ScriptedAdService::placement(const std::string& name) {
  Placement& p = placements_[name];
  if (!p.content) p.content = std::make_shared<const PlacementContent>(PlacementContent{name});
  return p;
}

void ScriptedAdService::setReady(const std::string& name, bool ready) { placement(name).ready = ready; }

void ScriptedAdService::setKind(const std::string& name, PlacementKind kind) {
  Placement& p = placement(name);
  // The content is shared as const, so an altered copy takes its place; a pointer handed out
  // earlier keeps the old kind.
  PlacementContent changed = *p.content;
  changed.kind = kind;
  p.content = std::make_shared<const PlacementContent>(std::move(changed));
}

void ScriptedAdService::finishPending() {
  for (FinishCallback& callback : pending_) {
    // A show without a callback uses up no scripted result.
    if (!callback) continue;
    // Used when the scripted results run out: two callbacks with one queued Skipped get Skipped,
    // then Finished.
    ShowResult result = ShowResult::Finished;
    if (!results_.empty()) {
      result = results_.front();
      results_.pop_front();
    }
    outbox_.post(std::move(callback), result);
  }
  pending_.clear();
}

void ScriptedAdService::initialize(std::string gameId, bool testMode) {
  initializeCalls_.push_back({std::move(gameId), testMode});
}

bool ScriptedAdService::isReady(std::string_view name) const {
  auto it = placements_.find(name);
  return it != placements_.end() && it->second.ready;
}

std::shared_ptr<const PlacementContent> ScriptedAdService::placementContent(std::string_view name) const {
  auto it = placements_.find(name);
  return it == placements_.end() ? nullptr : it->second.content;
}

void ScriptedAdService::show(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish) {
  shows_.push_back({content ? content->placement : std::string(), true});
  pending_.push_back(std::move(onFinish));
}

void ScriptedAdService::show(std::shared_ptr<const PlacementContent> content) {
  shows_.push_back({content ? content->placement : std::string(), false});
  pending_.push_back({});
}

void ScriptedAdService::update(const AdFrame& /*frame*/) { outbox_.deliver(log_); }

}  // namespace ashblade
