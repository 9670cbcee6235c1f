#pragma once
// An ad service for tests of game code: the test decides which placements are ready and how each
// show ends, and reads back what the game asked for.
//
//   auto& ads = runtime.system<AdSystem>()->setService(std::make_unique<ScriptedAdService>(runtime.log()));
//   ads.setReady("rewardedVideo", true);
//   ads.queueResult(ShowResult::Skipped);
//   ... game code shows the video ...
//   ads.finishPending();   // the callback gets Skipped on the next frame
//
// Placements are known once setReady or setKind names them (placementContent is nullptr for
// others). Shows are recorded whatever the readiness; they stay pending (showing() is true) until
// finishPending(). Each pending show with a callback takes the next queued result, in order;
// with none queued it gets Finished.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/ads/result_outbox.h"

namespace ashblade {

class Log;

class ScriptedAdService : public AdService {
 public:
  struct InitializeCall {
    std::string gameId;
    bool testMode = false;
    friend bool operator==(const InitializeCall&, const InitializeCall&) = default;
  };
  struct ShowCall {
    std::string placement;  // empty for a null content
    bool withCallback = false;
    friend bool operator==(const ShowCall&, const ShowCall&) = default;
  };

  explicit ScriptedAdService(Log& log) : log_(log) {}

  // Script.
  void setReady(const std::string& placement, bool ready);
  /// Makes the placement known with this kind of content (showable by default).
  void setKind(const std::string& placement, PlacementKind kind);
  void queueResult(ShowResult result) { results_.push_back(result); }
  /// Ends every pending show: its callback gets its result on the next update.
  void finishPending();

  // Record.
  const std::vector<InitializeCall>& initializeCalls() const { return initializeCalls_; }
  const std::vector<ShowCall>& shows() const { return shows_; }
  std::size_t pendingShows() const { return pending_.size(); }

  // AdService.
  void initialize(std::string gameId, bool testMode) override;
  bool isReady(std::string_view placement) const override;
  std::shared_ptr<const PlacementContent> placementContent(std::string_view placement) const override;
  void show(std::shared_ptr<const PlacementContent> content, FinishCallback onFinish) override;
  void show(std::shared_ptr<const PlacementContent> content) override;
  void update(const AdFrame& frame) override;
  bool showing() const override { return !pending_.empty(); }

 private:
  struct Placement {
    std::shared_ptr<const PlacementContent> content;
    bool ready = false;
  };
  Placement& placement(const std::string& name);

  Log& log_;
  std::map<std::string, Placement, std::less<>> placements_;
  std::deque<ShowResult> results_;
  std::vector<FinishCallback> pending_;  // empty entries: shows without callback
  std::vector<InitializeCall> initializeCalls_;
  std::vector<ShowCall> shows_;
  ResultOutbox outbox_;
};

}  // namespace ashblade
