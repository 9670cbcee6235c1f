// The ignored collider pairs answer as a plain set of unordered pairs does, through growth,
// removals that leave holes in the probe chains, and colliders forgotten with all their pairs.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "platform/physics/ignored_pairs.h"

namespace ashblade {
namespace {

using Pair = std::pair<std::uint64_t, std::uint64_t>;

Pair key(std::uint64_t a, std::uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

TEST(IgnoredPairs, AnswersAsASetOfUnorderedPairsThroughAddsRemovesAndForgets) {
  std::mt19937_64 random(7);
  IgnoredPairs pairs;
  std::set<Pair> model;
  // Few ids, so that pairs share colliders, are added again and removed while others sit in
  // the same probe chains; now and then a far id, as long-running levels have.
  auto id = [&] {
    std::uint64_t v = random() % 40 + 1;
    return random() % 10 == 0 ? v + (std::uint64_t{1} << 40) : v;
  };
  for (int step = 0; step < 20000; ++step) {
    const std::uint64_t a = id(), b = id();
    switch (random() % 8) {
      case 0:
        pairs.forget(a);
        std::erase_if(model, [a](const Pair& p) { return p.first == a || p.second == a; });
        break;
      case 1:
      case 2:
      case 3:
        pairs.remove(a, b);
        model.erase(key(a, b));
        break;
      default:
        pairs.add(a, b);
        model.insert(key(a, b));
    }
    ASSERT_EQ(pairs.contains(a, b), model.count(key(a, b)) == 1) << "step " << step;
    ASSERT_EQ(pairs.contains(b, a), pairs.contains(a, b)) << "step " << step;
    bool involved = false;
    for (const Pair& p : model) involved = involved || p.first == a || p.second == a;
    ASSERT_EQ(pairs.involves(a), involved) << "step " << step;
    ASSERT_EQ(pairs.empty(), model.empty()) << "step " << step;
    if (step % 500 == 0)
      for (std::uint64_t x = 1; x <= 40; ++x)
        for (std::uint64_t y = x; y <= 40; ++y)
          ASSERT_EQ(pairs.contains(x, y), model.count({x, y}) == 1) << "step " << step << ": " << x << ", " << y;
  }
}

}  // namespace
}  // namespace ashblade
