#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "calc/divider.h"
#include "calc/two_parts.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

using enum ESeries;

constexpr ESeries kEverySeries[] = {E6, E12, E24, E48, E96, E192};
// Resistors from 0.0001 KΩ (0.1 Ω), capacitors from 0.000001 uF (1 pF).
constexpr int kFromResistors = -4;
constexpr int kFromCapacitors = -6;

TEST(TwoPartsTest, PartsAreEverySeriesValueFromTheLeastTo10000) {
    for (const ESeries series : kEverySeries) {
        for (const int least : {kFromResistors, kFromCapacitors}) {
            const auto parts = StandardParts(series, least);
            const std::span<const int> decade = DecadeOf(series);
            const auto what = testing::Message() << NameOf(series) << " from 1e" << least;
            // Every decade whole, then 10,000 alone.
            ASSERT_EQ(parts.size(), decade.size() * static_cast<std::size_t>(4 - least) + 1) << what;
            for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
                const int exponent = least + static_cast<int>(i / decade.size());
                EXPECT_EQ(parts[i], SeriesValue(decade[i % decade.size()], exponent)) << what << " at " << i;
            }
            EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end())) << what;
            EXPECT_EQ(parts.front(), std::pow(10.0, least)) << what;
            EXPECT_EQ(parts.back(), 10'000) << what;
        }
    }
    // E96 beside 0.43 has 0.422 and 0.432; E6 beside 4.7 nF has 0.0047 uF.
    const auto e96 = StandardParts(E96, kFromResistors);
    EXPECT_NE(std::find(e96.begin(), e96.end(), 0.432), e96.end());
    const auto e6 = StandardParts(E6, kFromCapacitors);
    EXPECT_NE(std::find(e6.begin(), e6.end(), 0.0047), e6.end());
    EXPECT_EQ(StandardParts(E192, kFromCapacitors).size(), 1921u);
    EXPECT_EQ(StandardParts(E24, kFromResistors).size(), 193u);
}

// Calls visit with every two parts, the same one twice among them, joined
// either way.
template <class Visit>
void ForEveryTwoParts(std::span<const double> parts, Visit visit) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i; j < parts.size(); ++j) {
            for (const Joining joining : {Joining::Sum, Joining::ProductOverSum}) {
                visit(TwoParts{parts[i], parts[j], joining, Joined(joining, parts[i], parts[j])});
            }
        }
    }
}

// Trying every two parts: the nearest, then among those as close as it the
// first in the stated order.
std::optional<TwoParts> EveryTwoParts(std::span<const double> parts, double target) {
    const auto distance = [&](const TwoParts& t) { return std::fabs(t.value - target); };
    double least = INFINITY;
    ForEveryTwoParts(parts, [&](const TwoParts& t) { least = std::min(least, distance(t)); });
    const auto rank = [](const TwoParts& t) {
        return std::tuple(t.smaller == t.larger ? 0 : 1, t.joining == Joining::Sum ? 0 : 1, t.larger, t.smaller);
    };
    std::optional<TwoParts> best;
    ForEveryTwoParts(parts, [&](const TwoParts& t) {
        if (distance(t) <= least + kEquallyClose * target && (!best || rank(t) < rank(*best))) best = t;
    });
    return best;
}

// Calls visit with every R1 and R2 whose sum lies from total / 2 to total × 2.
template <class Visit>
void ForEveryPair(std::span<const double> parts, double vin, double total, Visit visit) {
    for (const double r1 : parts) {
        for (const double r2 : parts) {
            if (r1 + r2 >= total / 2 && r1 + r2 <= total * 2) visit(DividerPair{r1, r2, DividerVout(vin, r1, r2)});
        }
    }
}

// Trying every pair: the nearest Vout, then the sum nearest total, then the
// smaller sum, then the smaller R1.
std::optional<DividerPair> EveryPair(std::span<const double> parts, double vin, double vout, double total) {
    const auto distance = [&](const DividerPair& p) { return std::fabs(p.vout - vout); };
    const auto off = [&](const DividerPair& p) { return std::fabs(p.r1 + p.r2 - total); };
    double least = INFINITY;
    ForEveryPair(parts, vin, total, [&](const DividerPair& p) { least = std::min(least, distance(p)); });
    const auto nearEnough = [&](const DividerPair& p) { return distance(p) <= least + kEquallyClose * vout; };
    double leastOff = INFINITY;
    ForEveryPair(parts, vin, total, [&](const DividerPair& p) {
        if (nearEnough(p)) leastOff = std::min(leastOff, off(p));
    });
    std::optional<DividerPair> best;
    ForEveryPair(parts, vin, total, [&](const DividerPair& p) {
        if (!nearEnough(p) || off(p) > leastOff + kEquallyClose * total) return;
        if (!best || std::pair(p.r1 + p.r2, p.r1) < std::pair(best->r1 + best->r2, best->r1)) best = p;
    });
    return best;
}

// Values spread evenly over the decades, from below the least part to
// above twice the largest.
std::vector<double> SpreadValues(unsigned seed, int count, double from, double to) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> exponent(std::log10(from), std::log10(to));
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(std::pow(10.0, exponent(random)));
    return values;
}

struct Sample {
    ESeries series;
    int least;    // parts from 10^least to 10,000
    int targets;  // how many values to try, spread over the decades
};

TEST(TwoPartsTest, NearestTwoPartsAreWhatTryingEveryTwoFinds) {
    // Every range whole; fewer values for the larger series, a trial of
    // every two of E192's 1,921 parts taking a few milliseconds a value.
    for (const auto& [series, least, count] :
         {Sample{E6, -6, 200}, Sample{E12, -6, 200}, Sample{E24, -6, 200}, Sample{E48, -6, 100}, Sample{E96, -4, 60},
          Sample{E96, -6, 30}, Sample{E192, -4, 30}, Sample{E192, -6, 30}}) {
        const auto parts = StandardParts(series, least);
        for (const double target : SpreadValues(20261215 + static_cast<unsigned>(series), count,
                                                std::pow(10.0, least) / 2, 30000)) {
            const auto found = NearestTwoParts(parts, target);
            const auto every = EveryTwoParts(parts, target);
            ASSERT_TRUE(found && every);
            const auto what = testing::Message() << NameOf(series) << " from 1e" << least << " for " << target;
            EXPECT_EQ(std::fabs(found->value - target), std::fabs(every->value - target)) << what;
            EXPECT_EQ(found->smaller, every->smaller) << what;
            EXPECT_EQ(found->larger, every->larger) << what;
            EXPECT_EQ(found->joining, every->joining) << what;
            EXPECT_EQ(found->value, Joined(found->joining, found->smaller, found->larger)) << what;
        }
    }
}

// Calls visit with every three parts in every network, worked out here from
// the reciprocals: a network of one joining with a ≤ b ≤ c, the others with
// a ≤ b joined first and c any part.
template <class Visit>
void ForEveryThreeParts(std::span<const double> parts, Visit visit) {
    const auto parallel = [](double x, double y) { return 1 / (1 / x + 1 / y); };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i; j < parts.size(); ++j) {
            const double a = parts[i];
            const double b = parts[j];
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const double c = parts[k];
                if (k >= j) {
                    visit(ThreeParts{Network::Sum, a, b, c, a + b + c});
                    visit(ThreeParts{Network::ProductOverSum, a, b, c, 1 / (1 / a + 1 / b + 1 / c)});
                }
                visit(ThreeParts{Network::SumThenProductOverSum, a, b, c, parallel(a + b, c)});
                visit(ThreeParts{Network::ProductOverSumThenSum, a, b, c, parallel(a, b) + c});
            }
        }
    }
}

// Trying every three parts: the nearest, then among those as close as it
// the fewest different values, the network in its order, the parts from the
// largest down.
std::optional<ThreeParts> EveryThreeParts(std::span<const double> parts, double target) {
    const auto distance = [&](const ThreeParts& t) { return std::fabs(t.value - target); };
    double least = INFINITY;
    ForEveryThreeParts(parts, [&](const ThreeParts& t) { least = std::min(least, distance(t)); });
    const auto rank = [](const ThreeParts& t) {
        std::array<double, 3> v{t.a, t.b, t.c};
        std::sort(v.begin(), v.end());
        const int different = (v[0] != v[1]) + (v[1] != v[2]) + 1;
        return std::tuple(different, static_cast<int>(t.network), v[2], v[1], v[0]);
    };
    std::optional<ThreeParts> best;
    ForEveryThreeParts(parts, [&](const ThreeParts& t) {
        if (distance(t) <= least + kEquallyClose * target && (!best || rank(t) < rank(*best))) best = t;
    });
    return best;
}

TEST(TwoPartsTest, NearestThreePartsAreWhatTryingEveryThreeFinds) {
    // E6 and E12 over their whole range, E24 over the resistors', the larger
    // series over the top decades: a trial of every three of E192's 1,921
    // parts would take minutes a value.
    for (const auto& [series, least, count] :
         {Sample{E6, -6, 40}, Sample{E12, -6, 20}, Sample{E24, -4, 6}, Sample{E24, -6, 2}, Sample{E48, 0, 3},
          Sample{E96, 1, 1}, Sample{E192, 2, 1}}) {
        const PairTable& table = PairTableOf(series, least);
        for (const double target : SpreadValues(20261214 + static_cast<unsigned>(series), count,
                                                std::pow(10.0, least) / 2, 30000)) {
            const auto found = NearestThreeParts(table, target);
            const auto every = EveryThreeParts(table.parts, target);
            ASSERT_TRUE(found && every);
            const auto what = testing::Message() << NameOf(series) << " for " << target;
            EXPECT_NEAR(found->value, every->value, 2 * kEquallyClose * target) << what;
            EXPECT_EQ(found->network, every->network) << what;
            std::array<double, 3> f{found->a, found->b, found->c};
            std::array<double, 3> e{every->a, every->b, every->c};
            if (found->network == Network::Sum || found->network == Network::ProductOverSum) {
                std::sort(e.begin(), e.end());
            }
            EXPECT_EQ(f, e) << what;
            EXPECT_EQ(found->value, Joined(found->network, found->a, found->b, found->c)) << what;
        }
    }
}

// The positions of a list's pairs, to search with the standard algorithms.
std::vector<std::ptrdiff_t> Positions(const PairList& pairs) {
    std::vector<std::ptrdiff_t> at(static_cast<std::size_t>(pairs.size()));
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = static_cast<std::ptrdiff_t>(i);
    return at;
}

TEST(TwoPartsTest, PairTablesHoldEveryTwoPartsOnceSortedByValue) {
    const PairTable& table = PairTableOf(E12, kFromCapacitors);
    const std::size_t n = table.parts.size();
    for (const PairList* pairs : {&table.sums, &table.productsOverSums}) {
        ASSERT_EQ(static_cast<std::size_t>(pairs->size()), n * (n + 1) / 2);
        std::vector<std::vector<int>> seen(n, std::vector<int>(n));
        for (std::ptrdiff_t i = 0; i < pairs->size(); ++i) {
            const PairList::Entry& e = (*pairs)[i];
            ASSERT_LE(e.smaller, e.larger);
            ++seen[e.smaller][e.larger];
            EXPECT_EQ(pairs->ValueAt(i), Joined(pairs->joining(), table.parts[e.smaller], table.parts[e.larger]));
            if (i > 0) {
                EXPECT_LE(pairs->ValueAt(i - 1), pairs->ValueAt(i)) << i;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i; j < n; ++j) EXPECT_EQ(seen[i][j], 1) << i << " " << j;
        }
    }
    EXPECT_EQ(&PairTableOf(E12, kFromCapacitors), &table);
}

TEST(TwoPartsTest, FirstAtLeastIsWhereLowerBoundFindsInEveryTable) {
    for (const ESeries series : kEverySeries) {
        for (const int least : {kFromResistors, kFromCapacitors}) {
            const PairTable& table = PairTableOf(series, least);
            for (const PairList* pairs : {&table.sums, &table.productsOverSums}) {
                const std::vector<std::ptrdiff_t> at = Positions(*pairs);
                const auto what = testing::Message() << NameOf(series) << " from 1e" << least
                                                     << (pairs == &table.sums ? " sums" : " products over sums");
                // lower_bound over the positions, one past the last for a
                // number above them all.
                const auto check = [&](double number) {
                    const auto found = std::lower_bound(at.begin(), at.end(), number, [&](std::ptrdiff_t i, double n) {
                        return pairs->ValueAt(i) < n;
                    });
                    const std::ptrdiff_t expected = found == at.end() ? pairs->size() : *found;
                    ASSERT_EQ(pairs->FirstAtLeast(number), expected) << what << " for " << number;
                };
                // Every value, and the doubles either side of it.
                for (std::ptrdiff_t i = 0; i < pairs->size(); ++i) {
                    const double value = pairs->ValueAt(i);
                    check(value);
                    check(std::nextafter(value, 0.0));
                    check(std::nextafter(value, INFINITY));
                }
                // Both ends and beyond them.
                const double front = pairs->ValueAt(0);
                const double back = pairs->ValueAt(pairs->size() - 1);
                const double inf = std::numeric_limits<double>::infinity();
                for (const double number : {front, back, front / 2, back * 2, 0.0, -1.0, 4.9e-324, inf, -inf,
                                            std::numeric_limits<double>::quiet_NaN(),
                                            std::numeric_limits<double>::max()}) {
                    check(number);
                }
                EXPECT_EQ(pairs->FirstAtLeast(front), 0) << what;
                EXPECT_EQ(pairs->FirstAtLeast(std::nextafter(back, INFINITY)), pairs->size()) << what;
            }
        }
    }
}

TEST(TwoPartsTest, NearestDividerPairIsWhatTryingEveryPairFinds) {
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> share(0.001, 0.999);
    std::uniform_real_distribution<double> vin(0.5, 50);
    // The resistors' range; fewer values for the larger series, a trial of
    // every pair of E192's 1,537 parts taking tens of milliseconds a value.
    for (const auto& [series, least, count] : {Sample{E6, -4, 200}, Sample{E12, -4, 200}, Sample{E24, -4, 200},
                                               Sample{E48, -4, 100}, Sample{E96, -4, 40}, Sample{E192, -4, 20}}) {
        const auto parts = StandardParts(series, least);
        for (const double total : SpreadValues(20261217 + static_cast<unsigned>(series), count, 5e-5, 30000)) {
            const double in = Rounded(vin(random));
            const double out = in * share(random);
            const auto found = NearestDividerPair(parts, in, out, total);
            const auto every = EveryPair(parts, in, out, total);
            const auto what = testing::Message() << NameOf(series) << " Vin " << in << " Vout " << out << " sum " << total;
            ASSERT_EQ(found.has_value(), every.has_value()) << what;
            if (!found) continue;
            EXPECT_EQ(std::fabs(found->vout - out), std::fabs(every->vout - out)) << what;
            EXPECT_EQ(found->r1, every->r1) << what;
            EXPECT_EQ(found->r2, every->r2) << what;
            EXPECT_EQ(found->vout, DividerVout(in, found->r1, found->r2)) << what;
        }
    }
}

// Calls visit with every divider whose one leg is two parts, in series or in
// parallel, and whose other leg is one, R1 + R2 from total / 2 to total × 2;
// a leg's value worked out here from the reciprocals.
template <class Visit>
void ForEveryLeg(std::span<const double> parts, double vin, double total, Visit visit) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i; j < parts.size(); ++j) {
            for (const Joining joining : {Joining::Sum, Joining::ProductOverSum}) {
                const double two = joining == Joining::Sum ? parts[i] + parts[j] : 1 / (1 / parts[i] + 1 / parts[j]);
                for (const double single : parts) {
                    for (const bool upper : {true, false}) {
                        const double r1 = upper ? two : single;
                        const double r2 = upper ? single : two;
                        if (r1 + r2 < total / 2 || r1 + r2 > total * 2) continue;
                        visit(DividerLeg{upper, joining, parts[i], parts[j], single, r1, r2, vin * r2 / (r1 + r2)});
                    }
                }
            }
        }
    }
}

// Trying every such divider: the nearest Vout, then the sum nearest total,
// then the order stated for equally close ones.
std::optional<DividerLeg> EveryLeg(std::span<const double> parts, double vin, double vout, double total) {
    const auto distance = [&](const DividerLeg& l) { return std::fabs(l.vout - vout); };
    const auto off = [&](const DividerLeg& l) { return std::fabs(l.r1 + l.r2 - total); };
    double least = INFINITY;
    ForEveryLeg(parts, vin, total, [&](const DividerLeg& l) { least = std::min(least, distance(l)); });
    const auto nearEnough = [&](const DividerLeg& l) { return distance(l) <= least + kEquallyClose * vout; };
    double leastOff = INFINITY;
    ForEveryLeg(parts, vin, total, [&](const DividerLeg& l) {
        if (nearEnough(l)) leastOff = std::min(leastOff, off(l));
    });
    const auto rank = [](const DividerLeg& l) {
        const int different = 1 + (l.smaller != l.larger) + (l.single != l.smaller && l.single != l.larger);
        return std::tuple(different, l.joining == Joining::Sum ? 0 : 1, l.upperOfTwo ? 0 : 1, l.r1 + l.r2, l.larger,
                          l.smaller);
    };
    std::optional<DividerLeg> best;
    ForEveryLeg(parts, vin, total, [&](const DividerLeg& l) {
        if (!nearEnough(l) || off(l) > leastOff + kEquallyClose * total) return;
        if (!best || rank(l) < rank(*best)) best = l;
    });
    return best;
}

TEST(TwoPartsTest, NearestDividerLegIsWhatTryingEveryLegFinds) {
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> share(0.001, 0.999);
    std::uniform_real_distribution<double> vin(0.5, 50);
    for (const auto& [series, least, count] : {Sample{E6, -4, 40}, Sample{E12, -4, 20}, Sample{E24, -4, 6},
                                               Sample{E48, 0, 3}, Sample{E96, 1, 1}}) {
        const PairTable& table = PairTableOf(series, least);
        for (const double total : SpreadValues(20261219 + static_cast<unsigned>(series), count,
                                               std::pow(10.0, least) / 2, 30000)) {
            const double in = Rounded(vin(random));
            const double out = in * share(random);
            const auto found = NearestDividerLeg(table, in, out, total);
            const auto every = EveryLeg(table.parts, in, out, total);
            const auto what = testing::Message() << NameOf(series) << " Vin " << in << " Vout " << out << " sum " << total;
            ASSERT_EQ(found.has_value(), every.has_value()) << what;
            if (!found) continue;
            EXPECT_NEAR(found->vout, every->vout, 2 * kEquallyClose * out) << what;
            EXPECT_EQ(found->upperOfTwo, every->upperOfTwo) << what;
            EXPECT_EQ(found->joining, every->joining) << what;
            EXPECT_EQ(std::tuple(found->smaller, found->larger, found->single),
                      std::tuple(every->smaller, every->larger, every->single)) << what;
        }
    }
}

TEST(TwoPartsTest, NoLegWithoutAVoutBelowVin) {
    const PairTable& table = PairTableOf(E24, kFromResistors);
    EXPECT_FALSE(NearestDividerLeg(table, 5, 5, 10).has_value());
    EXPECT_FALSE(NearestDividerLeg(table, 5, 0, 10).has_value());
    EXPECT_FALSE(NearestDividerLeg(table, 12, 5, 0).has_value());
    // The least divider, 0.0001 ∥ 0.0001 and 0.0001, is 0.00015: above
    // twice 0.00007, within twice 0.00008.
    EXPECT_FALSE(NearestDividerLeg(table, 12, 5, 0.00007).has_value());
    EXPECT_TRUE(NearestDividerLeg(table, 12, 5, 0.00008).has_value());
}

struct TieCase {
    const char* why;
    double target;
    TwoParts expected;
};

TEST(TwoPartsTest, EquallyCloseTwoPartsGoAsDocumented) {
    const auto parts = StandardParts(E24, kFromResistors);
    const TieCase cases[] = {
        // 1.0 + 2.0, 0.3 + 2.7, 3.3 ∥ 33 and 3.6 ∥ 18 make 3.0 as well.
        {"a part taken twice first", 3.0, {1.5, 1.5, Joining::Sum, 3.0}},
        // 0.1 + 2.4, 0.3 + 2.2, 1.0 + 1.5 and 3.0 ∥ 15 make 2.5 as well.
        {"the sum, then the smaller larger part", 2.5, {1.2, 1.3, Joining::Sum, 2.5}},
    };
    for (const TieCase& c : cases) {
        const auto found = NearestTwoParts(parts, c.target);
        ASSERT_TRUE(found.has_value()) << c.why;
        EXPECT_EQ(found->smaller, c.expected.smaller) << c.why;
        EXPECT_EQ(found->larger, c.expected.larger) << c.why;
        EXPECT_EQ(found->joining, c.expected.joining) << c.why;
        EXPECT_NEAR(found->value, c.expected.value, 1e-12) << c.why;
    }
}

TEST(TwoPartsTest, EquallyCloseThreePartsGoToFewerDifferentValuesThenTheNetworkOrder) {
    // 0.43 + 0.56 + 0.56 and (1.10 ∥ 1.10) + 1.00 both make 1.55, each of
    // two different values: the sum of three goes first. Counting the 0.56
    // taken twice as two values would put the other first.
    const auto three = NearestThreeParts(PairTableOf(E24, kFromResistors), 1.55);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->network, Network::Sum);
    EXPECT_EQ(std::tuple(three->a, three->b, three->c), std::tuple(0.43, 0.56, 0.56));
    EXPECT_NEAR(three->value, 1.55, 1e-12);
}

TEST(TwoPartsTest, EquallyGoodPairsEquallyFarFromTheSumGoToTheSmallerSum) {
    // Vout = Vin / 2 wants R1 = R2; 0.0113 + 0.0113 and 0.0115 + 0.0115 lie
    // 0.0002 off 0.0228.
    const auto pair = NearestDividerPair(StandardParts(E96, kFromResistors), 12, 6, 0.0228);
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->r1, 0.0113);
    EXPECT_EQ(pair->r2, 0.0113);
    EXPECT_NEAR(pair->vout, 6, 1e-12);
}

TEST(TwoPartsTest, NoPairWithoutAVoutBelowVinOrASumTheRangeHolds) {
    const auto parts = StandardParts(E24, kFromResistors);
    EXPECT_EQ(NearestDividerPair(parts, 12, 12, 100), std::nullopt);
    EXPECT_EQ(NearestDividerPair(parts, 12, 0, 100), std::nullopt);
    EXPECT_EQ(NearestDividerPair(parts, 0, -1, 100), std::nullopt);
    EXPECT_EQ(NearestDividerPair(parts, 12, 5, 0), std::nullopt);
    // Two parts of 10,000 make 20,000, short of half of 50,000.
    EXPECT_EQ(NearestDividerPair(parts, 12, 5, 50'000), std::nullopt);
    EXPECT_TRUE(NearestDividerPair(parts, 12, 5, 40'000).has_value());
    // The sum is held within a factor of 2 even where a pair outside it
    // would come nearer.
    const auto held = NearestDividerPair(parts, 12, 1, 1);
    ASSERT_TRUE(held.has_value());
    EXPECT_GE(held->r1 + held->r2, 0.5);
    EXPECT_LE(held->r1 + held->r2, 2);
    EXPECT_EQ(NearestTwoParts({}, 1), std::nullopt);
}

}  // namespace
}  // namespace elcalc
