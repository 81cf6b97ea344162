#pragma once
// The registers are sorted by an exchange sort: for every position i and every
// later position j the records swap when the key at i is strictly greater than the
// key at j. Its order of equal keys is part of the files' history, so it is
// reproduced exactly here, but in O(n log n + n^1.5) instead of O(n^2).
//
// Why this works: the element at i is replaced by each new strict minimum found
// while scanning, so one pass rotates the chain of left-to-right minima. Looking
// only at keys <= K, that rotation is the same pass as on those elements alone,
// and for the elements equal to K it reduces to: walk the original order, append
// every K element to a run, and rotate the run left by one for every smaller
// element met while the run is not empty. The run's final order is the order the
// K elements end up in.

#include <cstddef>
#include <functional>
#include <vector>

namespace solvendix {

// less(a, b) is the strict "key of a < key of b" on original indices; it must be a
// strict weak ordering. Returns the original index of the element that ends at
// each position.
std::vector<std::size_t> exchangeSortOrder(std::size_t count,
                                           const std::function<bool(std::size_t, std::size_t)>& less);

// The literal O(n^2) procedure, for keys that are not totally ordered (NaN dates)
// and as the reference in tests.
std::vector<std::size_t> exchangeSortOrderNaive(std::size_t count,
                                                const std::function<bool(std::size_t, std::size_t)>& less);

// Convenience for double keys (dates): NaN keys fall back to the literal procedure.
std::vector<std::size_t> exchangeSortOrderByKey(const std::vector<double>& keys);

}  // namespace solvendix
