#include "platform/physics/neighbour_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "platform/core/prefetch.h"
#include "platform/physics/box2d_helpers.h"

namespace ashblade {

namespace {
/// How far the reach reaches past the fixture's bounds, in metres: a sight following a walking
/// enemy (some 0.1 m a step) asks the tree again every ten steps or so.
constexpr float kMargin = 1.0f;
/// Grid cells, in metres: a reach spans a few.
constexpr float kCell = 16.0f;
/// A reach over more cells than this is not cached; a moved proxy's bounds over more are checked
/// against every cache.
constexpr std::int64_t kMaxCells = 32;
/// Coordinates beyond this are not put in the grid.
constexpr float kMaxCoordinate = 1.0e6f;
/// How far a proxy's bounds may move, in metres, before the caches around them are looked at
/// again (while none is added there).
constexpr float kSlack = 1.0f;
/// insertedAt_ is small, so that it stays in the processor's cache: buckets share its entries.
constexpr std::uint32_t kInsertedMask = 2047;

int childCount(const b2Fixture& fixture) {
  return fixture.GetType() == b2Shape::e_chain ? fixture.GetShape()->GetChildCount() : 1;
}

bool sameBox(const b2AABB& a, const b2AABB& b) {
  return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y && a.upperBound.x == b.upperBound.x &&
         a.upperBound.y == b.upperBound.y;
}

bool inside(const b2AABB& box, const b2AABB& outer) {
  return box.lowerBound.x >= outer.lowerBound.x && box.lowerBound.y >= outer.lowerBound.y &&
         box.upperBound.x <= outer.upperBound.x && box.upperBound.y <= outer.upperBound.y;
}

const b2BroadPhase& broadPhaseOf(const b2World& world) { return world.GetContactManager().m_broadPhase; }

struct ProxyCollector {
  std::vector<std::int32_t>* ids;
  bool QueryCallback(std::int32_t proxyId) {
    ids->push_back(proxyId);
    return true;
  }
};

struct TreeQuery {
  const b2BroadPhase* broadPhase;
  std::vector<b2Fixture*>* found;
  bool QueryCallback(std::int32_t proxyId) {
    found->push_back(static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture);
    return true;
  }
};
}  // namespace

void NeighbourCache::queryTree(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found) {
  TreeQuery q{&broadPhaseOf(world), &found};
  broadPhaseOf(world).Query(&q, box);
}

NeighbourCache::CellRange NeighbourCache::cellsOf(const b2AABB& box) {
  const bool finite = std::abs(box.lowerBound.x) <= kMaxCoordinate && std::abs(box.lowerBound.y) <= kMaxCoordinate &&
                      std::abs(box.upperBound.x) <= kMaxCoordinate && std::abs(box.upperBound.y) <= kMaxCoordinate;
  if (!finite) return {0, 0, 0, 0, false};  // (NaN fails the comparisons too)
  CellRange r{static_cast<std::int32_t>(std::floor(box.lowerBound.x / kCell)),
              static_cast<std::int32_t>(std::floor(box.lowerBound.y / kCell)),
              static_cast<std::int32_t>(std::floor(box.upperBound.x / kCell)),
              static_cast<std::int32_t>(std::floor(box.upperBound.y / kCell)), true};
  const std::int64_t cells = (std::int64_t{r.x1} - r.x0 + 1) * (std::int64_t{r.y1} - r.y0 + 1);
  r.valid = r.x1 >= r.x0 && r.y1 >= r.y0 && cells <= kMaxCells;
  return r;
}

std::uint32_t NeighbourCache::bucketOf(std::int32_t x, std::int32_t y) const {
  const std::uint64_t key = std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(y);
  return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> bucketShift_);
}

// ---------------------------------------------------------------------------------------------
// Lookups

void NeighbourCache::lookUp(const b2World& world, const b2Fixture& fixture, Slot& slot,
                            std::vector<b2Fixture*>& found) {
  found.clear();
  const b2AABB& box = fixture.GetAABB(0);
  const b2Body& body = *fixture.GetBody();
  if (body.GetFixtureList() != &fixture || fixture.GetNext() || childCount(fixture) != 1) {
    queryTree(world, box, found);
    return;
  }
  if (slot.index >= used_ || caches_[slot.index].fixture != &fixture) {
    // Not this fixture's (any more): every cache was dropped since, and its place reused.
    slot.index = used_++;
    if (slot.index == caches_.size()) caches_.emplace_back();
    caches_[slot.index].fixture = &fixture;
    caches_[slot.index].stamp = 0;
  }
  Cache& cache = caches_[slot.index];
  if (cache.stamp == 0 || !inside(box, cache.reach)) build(world, cache, slot.index, box);
  if (cache.stamp == 0) {
    queryTree(world, box, found);  // out of the grid's range
    return;
  }
  const b2BroadPhase& broadPhase = broadPhaseOf(world);
  for (const Candidate& c : cache.candidates())
    if (b2TestOverlap(broadPhase.GetFatAABB(c.proxyId), box)) found.push_back(c.fixture);
  ++cachedAnswers_;
  if (verifying_) verify(world, box, found);
}

void NeighbourCache::verify(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found) {
  scratch_.clear();
  queryTree(world, box, scratch_);
  std::vector<b2Fixture*> cached = found;
  std::sort(cached.begin(), cached.end());
  std::vector<b2Fixture*> tree = scratch_;
  std::sort(tree.begin(), tree.end());
  if (cached == tree) return;
  ++mismatches_;
  found = scratch_;
}

void NeighbourCache::build(const b2World& world, Cache& cache, std::uint32_t index, const b2AABB& box) {
  drop(cache);
  cache.reach.lowerBound = box.lowerBound - b2Vec2(kMargin, kMargin);
  cache.reach.upperBound = box.upperBound + b2Vec2(kMargin, kMargin);
  if (!cellsOf(cache.reach).valid) return;
  if (!watching_) {
    // Moves went unrecorded while no cache was live: every proxy's bounds are unknown.
    forgetWatched();
    watching_ = true;
  }
  const b2BroadPhase& broadPhase = broadPhaseOf(world);
  ids_.clear();
  ProxyCollector q{&ids_};
  broadPhase.Query(&q, cache.reach);
  cache.count = static_cast<std::uint32_t>(ids_.size());
  cache.many.clear();
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    const Candidate c{ids_[i], static_cast<b2FixtureProxy*>(broadPhase.GetUserData(ids_[i]))->fixture};
    if (ids_.size() <= cache.few.size()) cache.few[i] = c;
    else cache.many.push_back(c);
  }
  cache.ownProxy = proxyOf(*cache.fixture, 0).proxyId;
  cache.stamp = nextStamp_++;
  ++liveCaches_;
  if (buckets_.size() < 4 * std::size_t{liveCaches_} + 64) regrid();  // which enters this one too
  else insert(index, cache);
}

void NeighbourCache::drop(Cache& cache) {
  if (cache.stamp == 0) return;
  cache.stamp = 0;  // its grid entries are stale from now on
  --liveCaches_;
}

void NeighbourCache::insert(std::uint32_t index, const Cache& cache) {
  const CellRange r = cellsOf(cache.reach);
  for (std::int32_t y = r.y0; y <= r.y1; ++y)
    for (std::int32_t x = r.x0; x <= r.x1; ++x) {
      const std::uint32_t b = bucketOf(x, y);
      std::vector<GridEntry>& bucket = buckets_[b];
      if (bucket.empty()) filledBuckets_.push_back(b);
      std::erase_if(bucket, [this](const GridEntry& e) { return !live(e); });
      bucket.push_back({cache.reach, cache.ownProxy, index, cache.stamp});
      insertedAt_[b & kInsertedMask] = cache.stamp;
    }
}

void NeighbourCache::regrid() {
  const std::size_t size = std::max<std::size_t>(256, std::bit_ceil(8 * std::size_t{liveCaches_} + 64));
  for (auto& bucket : buckets_) bucket.clear();
  buckets_.resize(size);
  bucketShift_ = 64 - std::countr_zero(size);
  insertedAt_.resize(std::size_t{kInsertedMask} + 1);
  filledBuckets_.clear();
  for (std::uint32_t i = 0; i < used_; ++i)
    if (caches_[i].stamp != 0) insert(i, caches_[i]);
  // Cells now share buckets differently: no earlier check holds.
  std::fill(insertedAt_.begin(), insertedAt_.end(), nextStamp_);
}

void NeighbourCache::reset() {
  for (std::uint32_t i = 0; i < used_; ++i) caches_[i].stamp = 0;
  used_ = 0;
  liveCaches_ = 0;
  for (std::uint32_t b : filledBuckets_) buckets_[b].clear();
  filledBuckets_.clear();
  forgetWatched();
  watching_ = false;
}

void NeighbourCache::forgetWatched() {
  ++watch_;
  watched_.clear();
}

// ---------------------------------------------------------------------------------------------
// Moves

bool NeighbourCache::tracking() {
  if (!watching_) return false;
  if (liveCaches_ == 0) {
    watching_ = false;  // nothing to keep up to date: forgotten until the next cache is built
    return false;
  }
  return true;
}

const NeighbourCache::WatchedBody& NeighbourCache::watchedOf(std::uint32_t index, const b2Body& body) {
  if (index >= watchedBodies_.size()) watchedBodies_.resize(std::size_t{index} + 1);
  WatchedBody& w = watchedBodies_[index];
  if (w.listed == watch_ && w.body == &body) return w;
  w.body = &body;
  w.listed = watch_;
  w.first = static_cast<std::uint32_t>(watched_.size());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  if (body.IsEnabled())  // (a disabled body has no proxies)
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
      for (int child = 0, n = childCount(*f); child < n; ++child)
        watched_.push_back({{{nan, nan}, {nan, nan}}, {}, 0, proxyOf(*f, child).proxyId});
  w.count = static_cast<std::uint32_t>(watched_.size()) - w.first;
  return w;
}

void NeighbourCache::bodyMoved(const b2World& world, std::uint32_t index, const b2Body& body) {
  if (!tracking()) return;
  const WatchedBody& w = watchedOf(index, body);
  const b2BroadPhase& broadPhase = broadPhaseOf(world);
  for (std::uint32_t i = w.first; i < w.first + w.count; ++i)
    proxySeen(watched_[i], broadPhase.GetFatAABB(watched_[i].proxyId));
}

void NeighbourCache::prefetch(std::size_t index) const {
  if (watching_ && index < watchedBodies_.size()) __builtin_prefetch(&watchedBodies_[index]);
}

void NeighbourCache::prefetchEntries(std::size_t index, Slot slot) const {
  if (!watching_) return;
  if (index < watchedBodies_.size()) {
    const WatchedBody& w = watchedBodies_[index];
    if (w.listed == watch_ && w.count > 0) prefetchBytes(&watched_[w.first], sizeof(Watched));
  }
  if (slot.index < used_) prefetchBytes(&caches_[slot.index], sizeof(Cache));
}

void NeighbourCache::prefetchTargets(const b2World& world, std::size_t index, Slot slot) const {
  if (!watching_) return;
  const b2BroadPhase& broadPhase = broadPhaseOf(world);
  if (index < watchedBodies_.size()) {
    const WatchedBody& w = watchedBodies_[index];
    if (w.listed == watch_ && w.count > 0) __builtin_prefetch(&broadPhase.GetFatAABB(watched_[w.first].proxyId));
  }
  if (slot.index < used_)
    for (const Candidate& c : caches_[slot.index].candidates()) __builtin_prefetch(&broadPhase.GetFatAABB(c.proxyId));
}

void NeighbourCache::bodiesMoved(const b2World& world, std::span<const std::uint32_t> indices,
                                 std::span<b2Body* const> bodies) {
  if (!tracking()) return;
  // Listed first (watched_ may grow meanwhile), then looked at with the loads of each proxy's
  // bounds in the tree started a few ahead.
  seen_.clear();
  for (std::uint32_t index : indices) {
    const WatchedBody& w = watchedOf(index, *bodies[index]);
    for (std::uint32_t i = w.first; i < w.first + w.count; ++i) seen_.push_back(i);
  }
  const b2BroadPhase& broadPhase = broadPhaseOf(world);
  constexpr std::size_t kAhead = 6;
  const std::size_t n = seen_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(&broadPhase.GetFatAABB(watched_[seen_[i + kAhead]].proxyId));
    Watched& proxy = watched_[seen_[i]];
    proxySeen(proxy, broadPhase.GetFatAABB(proxy.proxyId));
  }
}

void NeighbourCache::proxySeen(Watched& known, const b2AABB& fat) {
  if (sameBox(known.fat, fat)) return;
  const std::int32_t proxyId = known.proxyId;
  known.fat = fat;
  if (known.cleanAt != 0 && inside(fat, known.region) && noneAddedSince(known.cleanAt, cellsOf(fat))) return;
  // Every cache whose reach overlaps the region around the bounds is looked at: the new-comers
  // among them are dropped, and if none is left that it is not a candidate of, moves within the
  // region need no look until a cache is added in its cells.
  known.region.lowerBound = fat.lowerBound - b2Vec2(kSlack, kSlack);
  known.region.upperBound = fat.upperBound + b2Vec2(kSlack, kSlack);
  bool clean = true;
  auto look = [&](Cache& cache, const b2AABB& reach) {
    if (!b2TestOverlap(known.region, reach) || isCandidate(cache, proxyId)) return;
    if (b2TestOverlap(fat, reach)) drop(cache);  // a newcomer
    else clean = false;  // it might be one after another move
  };
  const CellRange r = cellsOf(known.region);
  if (!r.valid) {
    for (std::uint32_t i = 0; i < used_; ++i)
      if (caches_[i].stamp != 0) look(caches_[i], caches_[i].reach);
    known.cleanAt = 0;
    return;
  }
  for (std::int32_t y = r.y0; y <= r.y1; ++y)
    for (std::int32_t x = r.x0; x <= r.x1; ++x)
      for (const GridEntry& e : buckets_[bucketOf(x, y)])
        if (e.ownProxy != proxyId && live(e)) look(caches_[e.cache], e.reach);
  known.cleanAt = clean ? nextStamp_ : 0;
}

bool NeighbourCache::noneAddedSince(std::uint64_t stamp, const CellRange& r) const {
  // (A cache's reach and bounds that overlap it share a cell.)
  for (std::int32_t y = r.y0; y <= r.y1; ++y)
    for (std::int32_t x = r.x0; x <= r.x1; ++x)
      if (insertedAt_[bucketOf(x, y) & kInsertedMask] >= stamp) return false;
  return true;
}

bool NeighbourCache::isCandidate(const Cache& cache, std::int32_t proxyId) {
  for (const Candidate& c : cache.candidates())
    if (c.proxyId == proxyId) return true;
  return false;
}

}  // namespace ashblade
