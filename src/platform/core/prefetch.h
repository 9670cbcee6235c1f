#pragma once
// Asks the processor to bring a range of memory into the cache ahead of its use: a hint only
// (prefetching never faults and changes nothing), for passes over objects that lie all over memory.

#include <cstddef>

namespace ashblade {

/// Every cache line holding a byte of [start, start + size); size > 0.
inline void prefetchBytes(const void* start, std::size_t size) {
  const char* p = static_cast<const char*>(start);
  for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(p + at);
  __builtin_prefetch(p + size - 1);
}

/// Every cache line holding a byte of [first, last]: from one field to another of an object.
inline void prefetchSpan(const void* first, const void* last) {
  const char* a = static_cast<const char*>(first);
  prefetchBytes(a, static_cast<std::size_t>(static_cast<const char*>(last) - a) + 1);
}

}  // namespace ashblade
