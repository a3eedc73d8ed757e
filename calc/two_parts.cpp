#include "calc/two_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/divider.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

constexpr int kHighestPartExponent = 4;  // 10,000

std::vector<double> PartsShownIn(ESeries series, DisplayPattern pattern) {
    std::vector<double> parts;
    for (int exponent = -pattern.MaxDecimals(); exponent <= kHighestPartExponent; ++exponent) {
        for (const int hundredths : DecadeOf(series)) {
            if (exponent == kHighestPartExponent && hundredths > 100) break;
            const auto value = SeriesValue(hundredths, exponent);
            // The same test as for a single value offered: the field would
            // show any other as some other number.
            if (value && ValueOf(ResultText(*value, pattern)) == *value) parts.push_back(*value);
        }
    }
    return parts;
}

// Indices around `at` that lie in [0, size).
template <class Visit>
void AroundIndex(std::ptrdiff_t at, std::ptrdiff_t before, std::ptrdiff_t after, std::size_t size, Visit visit) {
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(at - before, 0);
         i <= at + after && i < static_cast<std::ptrdiff_t>(size); ++i) {
        visit(static_cast<std::size_t>(i));
    }
}

std::ptrdiff_t FirstAtLeast(std::span<const double> parts, double number) {
    return std::lower_bound(parts.begin(), parts.end(), number) - parts.begin();
}

// Whether two distances from what is aimed at differ by more than a tie.
bool Differ(double a, double b, double aimedAt) { return std::fabs(a - b) > kEquallyClose * aimedAt; }

bool Preferred(const TwoParts& c, const TwoParts& best, double target) {
    const double distance = std::fabs(c.value - target);
    const double bestDistance = std::fabs(best.value - target);
    if (Differ(distance, bestDistance, target)) return distance < bestDistance;
    const bool twice = c.smaller == c.larger;
    if (twice != (best.smaller == best.larger)) return twice;
    if (c.joining != best.joining) return c.joining == Joining::Sum;
    if (c.larger != best.larger) return c.larger < best.larger;
    return c.smaller < best.smaller;
}

bool Preferred(const DividerPair& c, const DividerPair& best, double vout, double total) {
    const double distance = std::fabs(c.vout - vout);
    const double bestDistance = std::fabs(best.vout - vout);
    if (Differ(distance, bestDistance, vout)) return distance < bestDistance;
    const double sum = c.r1 + c.r2;
    const double bestSum = best.r1 + best.r2;
    const double off = std::fabs(sum - total);
    const double bestOff = std::fabs(bestSum - total);
    if (Differ(off, bestOff, total)) return off < bestOff;
    if (sum != bestSum) return sum < bestSum;
    return c.r1 < best.r1;
}

std::vector<PairTable::Entry> PairsJoined(std::span<const double> parts, Joining joining) {
    std::vector<PairTable::Entry> pairs;
    pairs.reserve(parts.size() * (parts.size() + 1) / 2);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i; j < parts.size(); ++j) {
            pairs.push_back({Joined(joining, parts[i], parts[j]), static_cast<std::uint16_t>(i),
                             static_cast<std::uint16_t>(j)});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.value < y.value; });
    return pairs;
}

constexpr std::size_t kSlices = 1 << 16;

PairTable::Index IndexOf(const std::vector<PairTable::Entry>& pairs) {
    PairTable::Index index;
    if (pairs.empty()) return index;
    index.logLeast = std::log2(pairs.front().value);
    const double span = std::log2(pairs.back().value) - index.logLeast;
    index.slicesPerLog = span > 0 ? kSlices / span : 0;
    index.starts.assign(kSlices + 2, static_cast<std::uint32_t>(pairs.size()));
    std::size_t slice = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto at = static_cast<std::size_t>(
            std::clamp((std::log2(pairs[i].value) - index.logLeast) * index.slicesPerLog, 0.0,
                       static_cast<double>(kSlices)));
        while (slice <= at) index.starts[slice++] = static_cast<std::uint32_t>(i);
    }
    return index;
}

int DifferentValues(const ThreeParts& t) {
    return 1 + (t.a != t.b) + (t.c != t.a && t.c != t.b);
}

bool Preferred(const ThreeParts& c, const ThreeParts& best, double target) {
    const double distance = std::fabs(c.value - target);
    const double bestDistance = std::fabs(best.value - target);
    if (Differ(distance, bestDistance, target)) return distance < bestDistance;
    if (DifferentValues(c) != DifferentValues(best)) return DifferentValues(c) < DifferentValues(best);
    if (c.network != best.network) return c.network < best.network;
    const auto sorted = [](const ThreeParts& t) {
        std::array<double, 3> v{t.a, t.b, t.c};
        std::sort(v.begin(), v.end());
        return std::array<double, 3>{v[2], v[1], v[0]};
    };
    return sorted(c) < sorted(best);
}

int DifferentValues(const DividerLeg& leg) {
    return 1 + (leg.smaller != leg.larger) + (leg.single != leg.smaller && leg.single != leg.larger);
}

bool Preferred(const DividerLeg& c, const DividerLeg& best, double vout, double total) {
    const double distance = std::fabs(c.vout - vout);
    const double bestDistance = std::fabs(best.vout - vout);
    if (Differ(distance, bestDistance, vout)) return distance < bestDistance;
    const double off = std::fabs(c.r1 + c.r2 - total);
    const double bestOff = std::fabs(best.r1 + best.r2 - total);
    if (Differ(off, bestOff, total)) return off < bestOff;
    if (DifferentValues(c) != DifferentValues(best)) return DifferentValues(c) < DifferentValues(best);
    if (c.joining != best.joining) return c.joining == Joining::Sum;
    if (c.upperOfTwo != best.upperOfTwo) return c.upperOfTwo;
    if (c.r1 + c.r2 != best.r1 + best.r2) return c.r1 + c.r2 < best.r1 + best.r2;
    if (c.larger != best.larger) return c.larger < best.larger;
    return c.smaller < best.smaller;
}

// Calls visit with the indices of [first, last] in pairs, the ends widened
// over pairs of the same value, so that every pair making a value looked at
// is looked at.
template <class Visit>
void AcrossEqualValues(const std::vector<PairTable::Entry>& pairs, std::ptrdiff_t first, std::ptrdiff_t last,
                       Visit visit) {
    const auto size = static_cast<std::ptrdiff_t>(pairs.size());
    first = std::max<std::ptrdiff_t>(first, 0);
    last = std::min(last, size - 1);
    if (first > last) return;
    const auto same = [&](std::ptrdiff_t i, std::ptrdiff_t j) {
        return std::fabs(pairs[i].value - pairs[j].value) <= kEquallyClose * pairs[j].value;
    };
    while (first > 0 && same(first - 1, first)) --first;
    while (last + 1 < size && same(last + 1, last)) ++last;
    for (std::ptrdiff_t i = first; i <= last; ++i) visit(pairs[i]);
}


}  // namespace

std::span<const double> StandardParts(ESeries series, DisplayPattern pattern) {
    static std::mutex guard;
    static std::map<std::pair<ESeries, std::string_view>, std::vector<double>> made;
    const std::lock_guard lock(guard);
    const auto key = std::pair(series, pattern.Text());
    auto found = made.find(key);
    if (found == made.end()) found = made.emplace(key, PartsShownIn(series, pattern)).first;
    return found->second;
}

double Joined(Joining joining, double a, double b) { return joining == Joining::Sum ? a + b : a * b / (a + b); }

double Joined(Network network, double a, double b, double c) {
    using enum Joining;
    switch (network) {
    case Network::Sum: return Joined(Sum, Joined(Sum, a, b), c);
    case Network::ProductOverSum: return Joined(ProductOverSum, Joined(ProductOverSum, a, b), c);
    case Network::SumThenProductOverSum: return Joined(ProductOverSum, Joined(Sum, a, b), c);
    case Network::ProductOverSumThenSum: return Joined(Sum, Joined(ProductOverSum, a, b), c);
    }
    return 0;
}

const PairTable& PairTableOf(ESeries series, DisplayPattern pattern) {
    static std::mutex guard;
    static std::map<std::pair<ESeries, std::string_view>, PairTable> made;
    const std::lock_guard lock(guard);
    const auto key = std::pair(series, pattern.Text());
    auto found = made.find(key);
    if (found == made.end()) {
        const std::span<const double> parts = StandardParts(series, pattern);
        PairTable table{parts, PairsJoined(parts, Joining::Sum), PairsJoined(parts, Joining::ProductOverSum), {}, {}};
        table.sumIndex = IndexOf(table.sums);
        table.productIndex = IndexOf(table.productsOverSums);
        found = made.emplace(key, std::move(table)).first;
    }
    return found->second;
}

std::ptrdiff_t PairTable::FirstAtLeast(const std::vector<Entry>& pairs, const Index& index, double number) {
    const auto below = [](const Entry& e, double n) { return e.value < n; };
    if (pairs.empty() || index.starts.empty()) {
        return std::lower_bound(pairs.begin(), pairs.end(), number, below) - pairs.begin();
    }
    // Beyond either end (an infinity or a number at or below nothing among
    // them) the answer is known without a look into the list.
    if (!(number > pairs.front().value)) return 0;
    if (!(number <= pairs.back().value)) return static_cast<std::ptrdiff_t>(pairs.size());
    // The slice the number falls in, give or take one for the rounding of
    // the logarithm: the entry sought lies between the starts around it.
    const double at = (std::log2(number) - index.logLeast) * index.slicesPerLog;
    const auto slice = static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(kSlices)));
    const std::size_t from = index.starts[slice == 0 ? 0 : slice - 1];
    const std::size_t to = std::min<std::size_t>(index.starts[std::min(slice + 2, kSlices + 1)], pairs.size());
    const auto first = std::lower_bound(pairs.begin() + static_cast<std::ptrdiff_t>(from),
                                        pairs.begin() + static_cast<std::ptrdiff_t>(to), number, below);
    // Outside the slices looked at (a logarithm rounded past them), the
    // whole list decides.
    if ((first == pairs.begin() + static_cast<std::ptrdiff_t>(from) && from > 0 && pairs[from - 1].value >= number) ||
        (first == pairs.begin() + static_cast<std::ptrdiff_t>(to) && to < pairs.size() && pairs[to].value < number)) {
        return std::lower_bound(pairs.begin(), pairs.end(), number, below) - pairs.begin();
    }
    return first - pairs.begin();
}

std::optional<ThreeParts> NearestThreeParts(const PairTable& table, double target) {
    const std::span<const double> parts = table.parts;
    std::optional<ThreeParts> best;
    const double infinity = std::numeric_limits<double>::infinity();
    double bestDistance = infinity;
    for (const Network network : {Network::Sum, Network::ProductOverSum, Network::SumThenProductOverSum,
                                  Network::ProductOverSumThenSum}) {
        const bool pairSummed = network == Network::Sum || network == Network::SumThenProductOverSum;
        const bool thenSummed = network == Network::Sum || network == Network::ProductOverSumThenSum;
        const std::vector<PairTable::Entry>& pairs = pairSummed ? table.sums : table.productsOverSums;
        const PairTable::Index& index = pairSummed ? table.sumIndex : table.productIndex;
        // A sum is looked at from its largest part down, so that the first
        // networks found bound the rest; the others from the least part up.
        for (std::size_t n = 0; n < parts.size(); ++n) {
            const double c = network == Network::Sum ? parts[parts.size() - 1 - n] : parts[n];
            // Only values from low to high can still come as near as the
            // best so far, or tie with it; the margin is far above rounding.
            const double reach = bestDistance * (1 + 1e-9) + 2 * kEquallyClose * target;
            const double low = target - reach;
            const double high = target + reach;
            // A network of one joining is found through one part of its
            // three: a sum through its largest, which is at most the sum and
            // at least a third of it, a product over the sum through its
            // least, which is more than the value and at most three times
            // it. A sum with c is more than c, a product over the sum less.
            bool past = false;
            bool idle = false;
            switch (network) {
            case Network::Sum:
                idle = c > high;
                past = 3 * c < low;
                break;
            case Network::ProductOverSum:
                idle = c <= low;
                past = c > 3 * high;
                break;
            case Network::SumThenProductOverSum: idle = c <= low; break;
            case Network::ProductOverSumThenSum: past = c >= high; break;
            }
            if (past) break;
            if (idle) continue;
            // The pair value that makes the target with c: what is left of
            // it, or what in parallel with c makes it (any, however large,
            // falls short when c is at or below the target).
            const double wanted = thenSummed ? target - c : (c > target ? c * target / (c - target) : infinity);
            const std::ptrdiff_t at = PairTable::FirstAtLeast(pairs, index, wanted);
            // Pairs of other parts can make the same value (300 + 680 and
            // 470 + 510): the ends are widened over equal values, so that
            // equally close networks are all looked at for the order among
            // them.
            std::ptrdiff_t first = std::max<std::ptrdiff_t>(at - 2, 0);
            std::ptrdiff_t last = std::min<std::ptrdiff_t>(at + 1, static_cast<std::ptrdiff_t>(pairs.size()) - 1);
            const auto same = [&](std::ptrdiff_t i, std::ptrdiff_t j) {
                return std::fabs(pairs[i].value - pairs[j].value) <= kEquallyClose * pairs[j].value;
            };
            while (first > 0 && same(first - 1, first)) --first;
            while (last + 1 < static_cast<std::ptrdiff_t>(pairs.size()) && same(last + 1, last)) ++last;
            for (std::ptrdiff_t i = first; i <= last; ++i) {
                const PairTable::Entry& pair = pairs[i];
                // A network that cannot come as near as the best so far is
                // left before its parts are put in order; its value from the
                // pair's differs from its own by rounding only.
                if (std::fabs(Joined(thenSummed ? Joining::Sum : Joining::ProductOverSum, pair.value, c) - target) >
                    reach) {
                    continue;
                }
                ThreeParts candidate{network, parts[pair.smaller], parts[pair.larger], c, 0};
                if (network == Network::Sum || network == Network::ProductOverSum) {
                    std::array<double, 3> v{candidate.a, candidate.b, candidate.c};
                    std::sort(v.begin(), v.end());
                    candidate.a = v[0];
                    candidate.b = v[1];
                    candidate.c = v[2];
                }
                candidate.value = Joined(network, candidate.a, candidate.b, candidate.c);
                if (!best || Preferred(candidate, *best, target)) {
                    best = candidate;
                    bestDistance = std::fabs(candidate.value - target);
                }
            }
        }
    }
    return best;
}

std::optional<TwoParts> NearestTwoParts(std::span<const double> parts, double target) {
    std::optional<TwoParts> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const double a : parts) {
        for (const Joining joining : {Joining::Sum, Joining::ProductOverSum}) {
            // Two parts are found through one of them: a sum through the
            // larger, which is at most the sum and at least half of it, a
            // product over the sum through the smaller, which is more than
            // the value and at most twice it. Only values from low to high
            // can still come as near as the best so far, or tie with it.
            const double reach = bestDistance * (1 + 1e-9) + 2 * kEquallyClose * target;
            const double low = target - reach;
            const double high = target + reach;
            if (joining == Joining::Sum ? (a > high || 2 * a < low) : (a <= low || a > 2 * high)) continue;
            // The partner that makes the target exactly. Either joining grows
            // with the partner, so the best partner of a is one of the parts
            // either side of it; a product over the sum stays below a, so for
            // a at or below the target the largest part comes nearest.
            double partner = std::numeric_limits<double>::infinity();
            if (joining == Joining::Sum) {
                partner = target - a;
            } else if (a > target) {
                partner = a * target / (a - target);
            }
            AroundIndex(FirstAtLeast(parts, partner), 2, 1, parts.size(), [&](std::size_t i) {
                const double b = parts[i];
                const TwoParts candidate{std::min(a, b), std::max(a, b), joining, Joined(joining, a, b)};
                if (!best || Preferred(candidate, *best, target)) {
                    best = candidate;
                    bestDistance = std::fabs(candidate.value - target);
                }
            });
        }
    }
    return best;
}

std::optional<DividerPair> NearestDividerPair(std::span<const double> parts, double roundedVin, double vout,
                                              double total) {
    if (!(roundedVin > vout && vout > 0 && total > 0 && std::isfinite(roundedVin) && std::isfinite(total))) {
        return std::nullopt;
    }
    const double least = total / 2;
    const double most = total * 2;
    std::optional<DividerPair> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    // First the R1 whose R2 for vout exactly lies within the range of sums,
    // which come nearest; then the others, each looked at only when the end
    // of the range nearest its exact R2 could still come as near as the best
    // so far or tie with it: every R2 within the range lies beyond that end.
    for (const bool atAnEnd : {false, true}) {
        for (const double r1 : parts) {
            if (r1 >= most) break;
            const double exactR2 = r1 * vout / (roundedVin - vout);
            const bool belowTheRange = exactR2 < least - r1;
            const bool aboveTheRange = exactR2 > most - r1;
            if (atAnEnd != (belowTheRange || aboveTheRange)) continue;
            if (atAnEnd) {
                const double end = belowTheRange ? least - r1 : most - r1;
                const double reach = bestDistance * (1 + 1e-9) + 2 * kEquallyClose * vout;
                if (std::fabs(DividerVout(roundedVin, r1, end) - vout) > reach) continue;
            }
            // Vout grows with R2, so within the range of sums the best R2 is one
            // of the parts either side of the one that gives vout exactly, or,
            // when that one lies outside the range, the range's end nearest it.
            // The ends are looked at a part beyond, as a sum rounds.
            const auto consider = [&](std::size_t i) {
                const double r2 = parts[i];
                const double sum = r1 + r2;
                if (sum < least || sum > most) return;
                const DividerPair candidate{r1, r2, DividerVout(roundedVin, r1, r2)};
                if (!best || Preferred(candidate, *best, vout, total)) {
                    best = candidate;
                    bestDistance = std::fabs(candidate.vout - vout);
                }
            };
            const std::ptrdiff_t first = FirstAtLeast(parts, least - r1);
            const std::ptrdiff_t pastLast = std::upper_bound(parts.begin(), parts.end(), most - r1) - parts.begin();
            const std::ptrdiff_t exact = FirstAtLeast(parts, exactR2);
            const std::ptrdiff_t inRange = std::clamp(exact, first, std::max(first, pastLast - 1));
            AroundIndex(inRange, 2, 1, parts.size(), consider);
            AroundIndex(first, 1, 1, parts.size(), consider);
            AroundIndex(pastLast, 2, 0, parts.size(), consider);
        }
    }
    return best;
}


std::optional<DividerLeg> NearestDividerLeg(const PairTable& table, double roundedVin, double vout, double total) {
    if (!(roundedVin > vout && vout > 0 && total > 0 && std::isfinite(roundedVin) && std::isfinite(total))) {
        return std::nullopt;
    }
    const double least = total / 2;
    const double most = total * 2;
    std::optional<DividerLeg> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    // First the dividers whose leg of two can give vout exactly within the
    // range of sums, which come nearest; then those held at an end of the
    // range, each looked up only when the end itself could still come as
    // near as the best so far or tie with it.
    for (const bool atAnEnd : {false, true}) {
        for (const Joining joining : {Joining::Sum, Joining::ProductOverSum}) {
            const std::vector<PairTable::Entry>& pairs =
                joining == Joining::Sum ? table.sums : table.productsOverSums;
            const PairTable::Index& index = joining == Joining::Sum ? table.sumIndex : table.productIndex;
            for (const double single : table.parts) {
                if (single >= most) break;
                for (const bool upperOfTwo : {true, false}) {
                    // As for a pair: Vout moves steadily with the leg of two,
                    // so the best lies either side of the value that gives
                    // vout exactly, or at the end of the range of sums
                    // nearest it.
                    const auto consider = [&](const PairTable::Entry& pair) {
                        const double r1 = upperOfTwo ? pair.value : single;
                        const double r2 = upperOfTwo ? single : pair.value;
                        if (r1 + r2 < least || r1 + r2 > most) return;
                        const DividerLeg candidate{upperOfTwo, joining, table.parts[pair.smaller],
                                                   table.parts[pair.larger], single, r1, r2,
                                                   DividerVout(roundedVin, r1, r2)};
                        if (!best || Preferred(candidate, *best, vout, total)) {
                            best = candidate;
                            bestDistance = std::fabs(candidate.vout - vout);
                        }
                    };
                    const double exactValue =
                        upperOfTwo ? single * (roundedVin - vout) / vout : single * vout / (roundedVin - vout);
                    const bool belowTheRange = exactValue < least - single;
                    const bool aboveTheRange = exactValue > most - single;
                    if (atAnEnd != (belowTheRange || aboveTheRange)) continue;
                    if (atAnEnd) {
                        // The Vout of a leg of two at the end itself: every
                        // pair within the range lies beyond it, farther off.
                        const double end = belowTheRange ? least - single : most - single;
                        const double r1 = upperOfTwo ? end : single;
                        const double r2 = upperOfTwo ? single : end;
                        const double reach = bestDistance * (1 + 1e-9) + 2 * kEquallyClose * vout;
                        if (std::fabs(DividerVout(roundedVin, r1, r2) - vout) > reach) continue;
                    }
                    // One lookup each: the value itself when it lies in the
                    // range of sums, otherwise the range's end nearest it.
                    if (belowTheRange) {
                        const std::ptrdiff_t first = PairTable::FirstAtLeast(pairs, index, least - single);
                        AcrossEqualValues(pairs, first - 1, first + 1, consider);
                    } else if (aboveTheRange) {
                        std::ptrdiff_t pastLast = PairTable::FirstAtLeast(pairs, index, most - single);
                        while (pastLast < static_cast<std::ptrdiff_t>(pairs.size()) &&
                               pairs[pastLast].value <= most - single) {
                            ++pastLast;
                        }
                        AcrossEqualValues(pairs, pastLast - 2, pastLast, consider);
                    } else {
                        const std::ptrdiff_t at = PairTable::FirstAtLeast(pairs, index, exactValue);
                        AcrossEqualValues(pairs, at - 2, at + 1, consider);
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace elcalc
