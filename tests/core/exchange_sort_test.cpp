/*
 * Tests that exchangeSortOrder and exchangeSortOrderByKey return the same index order as
 * exchangeSortOrderNaive, including where equal keys end up. The inputs are small, random, large
 * and NaN cases.
 */
#include "core/exchange_sort.h"

#include <gtest/gtest.h>

#include <random>

namespace solvendix {
namespace {

TEST(ExchangeSort, EqualKeysFollowTheExchangeSequence) {
    // 5a 5b 3: the 3 is swapped with 5a, which lands behind 5b.
    EXPECT_EQ(exchangeSortOrderByKey({5, 5, 3}), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(exchangeSortOrderByKey({}), std::vector<std::size_t>{});
    EXPECT_EQ(exchangeSortOrderByKey({7}), std::vector<std::size_t>{0});
    EXPECT_EQ(exchangeSortOrderByKey({1, 1, 1}), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(ExchangeSort, MatchesTheLiteralProcedureOnRandomKeys) {
    // A fixed seed makes every round repeatable. At most eight distinct values guarantee many
    // equal keys, which is where a shortcut could diverge from the naive procedure.
    std::mt19937 random(20261212);
    for (int round = 0; round < 400; ++round) {
        const std::size_t count = 1 + random() % 60;
        const int distinct = 1 + static_cast<int>(random() % 8);
        std::vector<double> keys(count);
        for (auto& k : keys) k = static_cast<double>(random() % static_cast<unsigned>(distinct));
        const auto less = [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; };
        ASSERT_EQ(exchangeSortOrder(count, less), exchangeSortOrderNaive(count, less)) << "round " << round;
    }
}

TEST(ExchangeSort, MatchesTheLiteralProcedureOnALargeFileWithLongRunsOfEqualKeys) {
    std::mt19937 random(99);
    std::vector<double> keys(3000);
    // Keys drop by one every 150 positions and get 0 to 2 added, so the 3000 entries are mostly
    // descending with long runs of equal keys.
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<double>((keys.size() - i) / 150 + random() % 3);
    const auto less = [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; };
    EXPECT_EQ(exchangeSortOrder(keys.size(), less), exchangeSortOrderNaive(keys.size(), less));
}

TEST(ExchangeSort, NaNKeysUseTheLiteralProcedure) {
    const double nan = std::nan("");
    // NaN compares false both ways, so these keys have no consistent order; the result must still
    // match the naive procedure step for step.
    const std::vector<double> keys{3, nan, 1, 2};
    const auto less = [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; };
    EXPECT_EQ(exchangeSortOrderByKey(keys), exchangeSortOrderNaive(keys.size(), less));
}

}  // namespace
}  // namespace solvendix
