/*
 * Computes the final order of the registers' exchange sort without doing its quadratic swaps.
 * Original indices are stably sorted by key and handled one group of equal keys at a time, in
 * ascending key order. A Fenwick counter marks the positions of the strictly smaller keys already
 * handled, and a circular run replays the rotations of each group. Keys with NaN take the literal
 * procedure.
 */
#include "core/exchange_sort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace solvendix {
namespace {

// Binary indexed tree over positions; i & (~i + 1) is the lowest set bit of i, and tree_[0] is
// unused.
class FenwickCounter {
public:
    explicit FenwickCounter(std::size_t size) : tree_(size + 1, 0) {}
    void add(std::size_t position) {
        for (std::size_t i = position + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
    }
    // Number of marked positions below `end`.
    std::size_t countBelow(std::size_t end) const {
        std::size_t sum = 0;
        for (std::size_t i = end; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }

private:
    std::vector<std::size_t> tree_;
};

// A circular run of indices supporting append and rotate-left by k in O(min(k, size)).
class CircularRun {
public:
    explicit CircularRun(std::size_t capacity) { next_.reserve(capacity); values_.reserve(capacity); }
    void append(std::size_t value) {
        const std::size_t node = values_.size();
        values_.push_back(value);
        if (node == 0) {
            next_.push_back(0);
        } else {
            // The new node goes after the tail and takes over the tail's link to the head.
            next_.push_back(next_[tail_]);
            next_[tail_] = node;
        }
        tail_ = node;
    }
    void rotateLeft(std::size_t steps) {
        if (values_.empty()) return;
        for (steps %= values_.size(); steps > 0; --steps) tail_ = next_[tail_];
    }
    void appendTo(std::vector<std::size_t>& out) const {
        if (values_.empty()) return;
        std::size_t node = next_[tail_];
        for (std::size_t k = 0; k < values_.size(); ++k, node = next_[node]) out.push_back(values_[node]);
    }

private:
    // Indices in append order; next_ links them into a ring whose first node is next_[tail_], so
    // rotating left only advances tail_, with steps reduced modulo the size.
    std::vector<std::size_t> values_;
    std::vector<std::size_t> next_;
    std::size_t tail_ = 0;
};

}  // namespace

std::vector<std::size_t> exchangeSortOrderNaive(std::size_t count,
                                                const std::function<bool(std::size_t, std::size_t)>& less) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The test i + 1 < count keeps count 0 from underflowing.
    for (std::size_t i = 0; i + 1 < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (less(order[j], order[i])) std::swap(order[i], order[j]);
    return order;
}

std::vector<std::size_t> exchangeSortOrder(std::size_t count,
                                           const std::function<bool(std::size_t, std::size_t)>& less) {
    std::vector<std::size_t> byKey(count);
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::stable_sort(byKey.begin(), byKey.end(), less);

    std::vector<std::size_t> order;
    order.reserve(count);
    FenwickCounter smallerSeen(count);
    std::size_t groupBegin = 0;
    while (groupBegin < count) {
        // In the sorted list, !less(first, g) means equal keys, so the group ends at the first
        // larger key.
        std::size_t groupEnd = groupBegin + 1;
        while (groupEnd < count && !less(byKey[groupBegin], byKey[groupEnd])) ++groupEnd;
        // Within a group the stable sort left the original indices ascending.
        CircularRun run(groupEnd - groupBegin);
        for (std::size_t g = groupBegin; g < groupEnd; ++g) {
            const std::size_t position = byKey[g];
            const std::size_t nextPosition = g + 1 < groupEnd ? byKey[g + 1] : count;
            run.append(position);
            // Rotates once for every smaller key between this element and the next equal one, or
            // the end. Only groups already done are marked, so these are exactly the strictly
            // smaller keys. Worked, keys {1, 1, 0}: group 0 outputs 2 and marks it. Group 1
            // appends 0, then appends 1 and rotates once for index 2. The result is 2, 1, 0, the
            // same as the naive passes give.
            run.rotateLeft(smallerSeen.countBelow(nextPosition) - smallerSeen.countBelow(position + 1));
        }
        run.appendTo(order);
        for (std::size_t g = groupBegin; g < groupEnd; ++g) smallerSeen.add(byKey[g]);
        groupBegin = groupEnd;
    }
    return order;
}

std::vector<std::size_t> exchangeSortOrderByKey(const std::vector<double>& keys) {
    const auto less = [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; };
    // stable_sort needs a strict weak ordering, which NaN breaks.
    if (std::any_of(keys.begin(), keys.end(), [](double k) { return std::isnan(k); }))
        return exchangeSortOrderNaive(keys.size(), less);
    return exchangeSortOrder(keys.size(), less);
}

}  // namespace solvendix
