#pragma once
// What a fixture that is placed again and again overlaps in the broad phase, without a walk of
// Box2D's tree at each placing.
//
// Each time the world places a fixed or kinematic body (SetTransform), it wakes the dynamic bodies
// whose fixtures' broad-phase (fat) bounds overlap the bounds of the body's fixtures, and tells the
// kinematic sensor pass what it found. A body placed at every step (an enemy's sight following its
// enemy) would walk the whole tree each step, and the tree grows with the level.
//
// The cache asks the tree once for a box a margin larger than the fixture's bounds (its reach) and
// keeps the proxies found, its candidates. While the fixture's bounds stay inside the reach and no
// other proxy has come to overlap the reach, the candidates whose current fat bounds overlap the
// fixture's bounds are exactly the fixtures the tree would give (each proxy once, in another order).
//
// A proxy's fat bounds change only when it is created or destroyed, or moved: by Box2D's step
// (bodies awake before or after it) or by SetTransform. So the world calls reset whenever proxies
// come or go (fixtures created or destroyed, bodies destroyed or retyped: proxy ids are reused),
// and bodyMoved for every body it places and every body the step may have moved. Each proxy of a
// moved body whose fat bounds differ from when it was last seen, and that now overlaps the reach
// of a cache whose candidates it is not among, drops that cache. A grid of the reaches keeps that
// check proportional to the moved proxies; a proxy whose last check found around it only caches
// it is a candidate of is not checked again while it stays near and no cache is added there.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <box2d/box2d.h>

namespace ashblade {

class NeighbourCache {
 public:
  /// Where a caller keeps its fixture's cache between lookups (e.g. in the body's record).
  struct Slot {
    std::uint32_t index = static_cast<std::uint32_t>(-1);
  };

  /// Fills `found` with every fixture whose broad-phase bounds overlap `fixture`'s bounds (as
  /// b2World::QueryAABB with fixture.GetAABB(0) would, in another order). The fixture's body must
  /// be enabled. Only the single, single-child fixture of its body is cached (looked up through
  /// `slot`); others are looked up in the tree each time.
  void lookUp(const b2World& world, const b2Fixture& fixture, Slot& slot, std::vector<b2Fixture*>& found);
  /// The body's proxies may have moved (it was placed, or the step may have moved it). `index`
  /// numbers the body among the caller's; a body keeps its number, and its fixtures, until reset.
  void bodyMoved(const b2World& world, std::uint32_t index, const b2Body& body);
  /// The same for the bodies bodies[i] at each i of `indices` (in any order).
  void bodiesMoved(const b2World& world, std::span<const std::uint32_t> indices, std::span<b2Body* const> bodies);
  /// Ask the processor to start loading what bodyMoved and lookUp will read for the body numbered
  /// `index`, for a walk over many: its entry here, then (once that is in) its proxies' entries and
  /// its cache, then (once those are in) its candidates' bounds in the tree. They change nothing.
  void prefetch(std::size_t index) const;
  void prefetchEntries(std::size_t index, Slot slot) const;
  void prefetchTargets(const b2World& world, std::size_t index, Slot slot) const;
  /// Proxies were created or destroyed: every cache is dropped.
  void reset();
  /// Some cache is live, so moves must be reported (bodyMoved and bodiesMoved do nothing
  /// otherwise): a caller may skip gathering them when not.
  bool tracking();

  /// Debugging: every cached answer is also looked up in the tree and compared; answers that
  /// differ are counted (there should be none) and the tree's is used.
  void setVerifying(bool on) { verifying_ = on; }
  std::uint64_t mismatches() const { return mismatches_; }
  /// Lookups answered from a cache (without a walk of the tree).
  std::uint64_t cachedAnswers() const { return cachedAnswers_; }

 private:
  struct Candidate {
    std::int32_t proxyId;
    b2Fixture* fixture;
  };
  struct CellRange {
    std::int32_t x0, y0, x1, y1;
    bool valid;
  };
  struct Cache {
    const b2Fixture* fixture = nullptr;
    std::int32_t ownProxy = -1;
    std::uint32_t count = 0;
    /// Non-zero while the candidates hold: the stamp of its grid entries.
    std::uint64_t stamp = 0;
    b2AABB reach{};
    /// The candidates: in `few` when there are no more than fit, else all in `many`.
    std::array<Candidate, 6> few{};
    std::vector<Candidate> many;
    std::span<const Candidate> candidates() const {
      return count <= few.size() ? std::span<const Candidate>(few.data(), count) : std::span<const Candidate>(many);
    }
  };
  /// A cache's reach in one grid cell, with what the check of a moved proxy reads first.
  struct GridEntry {
    b2AABB reach;
    std::int32_t ownProxy;  // the cached fixture's, always among the candidates
    std::uint32_t cache;
    std::uint64_t stamp;
  };
  /// A proxy of a body that moved: its fat bounds when last seen; the region around them its
  /// last check looked at, and the stamp it was made at when no cache there was one it is not a
  /// candidate of (else 0).
  struct Watched {
    b2AABB fat;
    b2AABB region;
    std::uint64_t cleanAt;
    std::int32_t proxyId;
  };
  /// Per body number: its proxies' entries in watched_, listed when it first moved since they
  /// were last forgotten.
  struct WatchedBody {
    const b2Body* body = nullptr;
    std::uint64_t listed = 0;  // the watch_ it was listed at
    std::uint32_t first = 0, count = 0;
  };

  bool live(const GridEntry& e) const { return e.cache < used_ && caches_[e.cache].stamp == e.stamp; }
  static CellRange cellsOf(const b2AABB& box);
  std::uint32_t bucketOf(std::int32_t x, std::int32_t y) const;
  void build(const b2World& world, Cache& cache, std::uint32_t index, const b2AABB& box);
  void drop(Cache& cache);
  void insert(std::uint32_t index, const Cache& cache);
  void regrid();
  /// The body's entries in watched_.
  const WatchedBody& watchedOf(std::uint32_t index, const b2Body& body);
  void forgetWatched();
  /// A proxy was seen at `fat`: when that changed, drops each cache it newly reaches.
  void proxySeen(Watched& proxy, const b2AABB& fat);
  /// No cache was added in the cells since `stamp`.
  bool noneAddedSince(std::uint64_t stamp, const CellRange& r) const;
  static bool isCandidate(const Cache& cache, std::int32_t proxyId);
  static void queryTree(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found);
  void verify(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found);

  std::vector<Cache> caches_;  // the first used_ are in use (their buffers are kept for reuse)
  std::uint32_t used_ = 0;
  std::uint32_t liveCaches_ = 0;
  std::uint64_t nextStamp_ = 1;
  std::vector<std::vector<GridEntry>> buckets_;
  int bucketShift_ = 64;
  /// By bucket (several share an entry): the stamp of the last grid entry put there.
  std::vector<std::uint64_t> insertedAt_;
  std::vector<std::uint32_t> filledBuckets_;  // buckets given entries since the last reset
  /// Only kept while some cache is live (watching_); an entry not seen since listed (NaN bounds)
  /// counts as changed.
  std::vector<WatchedBody> watchedBodies_;
  std::vector<Watched> watched_;
  std::uint64_t watch_ = 1;
  bool watching_ = false;
  std::vector<std::uint32_t> seen_;  // in watched_
  std::vector<b2Fixture*> scratch_;
  std::vector<std::int32_t> ids_;
  bool verifying_ = false;
  std::uint64_t mismatches_ = 0;
  std::uint64_t cachedAnswers_ = 0;
};

}  // namespace ashblade
