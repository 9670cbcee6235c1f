/*
 * Keeps a set of id pairs in two structures that change together: a linear-probing hash table that
 * answers contains, and partners_, which lists each id's partners so that forget need not scan the
 * table. Pairs are put in low, high order before hashing, so either argument order reaches the
 * same slot. Searches stop at an empty slot, which is why the table is kept at most half full and
 * erase closes the holes it makes.
 */
#include "platform/physics/ignored_pairs.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/core/check.h"

namespace ashblade {

namespace {
std::pair<std::uint64_t, std::uint64_t> ordered(std::uint64_t a, std::uint64_t b) {
  return a < b ? std::pair{a, b} : std::pair{b, a};
}
}  // namespace

std::size_t IgnoredPairs::home(std::uint64_t low, std::uint64_t high) const {
  const std::uint64_t h = low * 0x9E3779B97F4A7C15ull ^ (high + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  // The mask works as a modulo only because the size is a power of two.
  return static_cast<std::size_t>(h ^ (h >> 29)) & (table_.size() - 1);
}

std::size_t IgnoredPairs::find(std::uint64_t low, std::uint64_t high) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = home(low, high);
  while (table_[i].low != 0 && (table_[i].low != low || table_[i].high != high)) i = (i + 1) & mask;
  return i;
}

bool IgnoredPairs::contains(std::uint64_t a, std::uint64_t b) const {
  // Also keeps find away from a table that has no slots yet.
  if (count_ == 0) return false;
  const auto [low, high] = ordered(a, b);
  return table_[find(low, high)].low != 0;
}

void IgnoredPairs::add(std::uint64_t a, std::uint64_t b) {
  ASHBLADE_CHECK(a != 0 && b != 0, "collider ids start at 1");
  if (contains(a, b)) return;
  // Grows before the slot is looked up, as growing moves entries: 16 slots take 8 pairs, and the
  // ninth makes it 32.
  if (2 * (count_ + 1) > table_.size()) grow();
  const auto [low, high] = ordered(a, b);
  table_[find(low, high)] = {low, high};
  ++count_;
  partners_[a].push_back(b);
  if (b != a) partners_[b].push_back(a);
}

void IgnoredPairs::remove(std::uint64_t a, std::uint64_t b) {
  if (!contains(a, b)) return;
  const auto [low, high] = ordered(a, b);
  erase(find(low, high));
  unlink(a, b);
  unlink(b, a);
}

void IgnoredPairs::forget(std::uint64_t id) {
  const auto it = partners_.find(id);
  if (it == partners_.end()) return;
  // Taken out before the loop, so that unlink changes only the partners' lists and not the one
  // being walked.
  const std::vector<std::uint64_t> partners = std::move(it->second);
  partners_.erase(it);
  for (std::uint64_t p : partners) {
    const auto [low, high] = ordered(id, p);
    // Looked up afresh for each partner, because the previous erase may have moved this entry.
    erase(find(low, high));
    if (p != id) unlink(p, id);
  }
}

void IgnoredPairs::erase(std::size_t slot) {
  // Linear probing: the entries after the hole that would no longer be found past it move back.
  if (table_[slot].low == 0) return;
  const std::size_t mask = table_.size() - 1;
  table_[slot] = {};
  --count_;
  for (std::size_t j = (slot + 1) & mask; table_[j].low != 0; j = (j + 1) & mask) {
    // In 16 slots with the hole at 15, an entry at 0 whose home is 15 moves back, while one whose
    // home is 0 stays.
    const std::size_t want = home(table_[j].low, table_[j].high);
    // The entry at j stays if its home lies cyclically in (slot, j].
    const bool stays = slot < j ? (want > slot && want <= j) : (want > slot || want <= j);
    if (stays) continue;
    table_[slot] = std::exchange(table_[j], Slot{});
    slot = j;
  }
}

void IgnoredPairs::grow() {
  std::vector<Slot> old = std::move(table_);
  // Homes depend on the table size, so each entry is placed anew rather than copied across.
  table_.assign(std::max<std::size_t>(16, std::bit_ceil(old.size() * 2)), Slot{});
  for (const Slot& s : old)
    if (s.low != 0) table_[find(s.low, s.high)] = s;
}

void IgnoredPairs::unlink(std::uint64_t from, std::uint64_t to) {
  const auto it = partners_.find(from);
  if (it == partners_.end()) return;
  std::erase(it->second, to);
  if (it->second.empty()) partners_.erase(it);
}

}  // namespace ashblade
