#include "calc/two_parts.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <array>
#include <bit>
#include <cmath>
#include <exception>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "calc/divider.h"

namespace elcalc {
namespace {

std::vector<double> PartsFrom(ESeries series, int leastExponent) {
    std::vector<double> parts;
    for (int exponent = leastExponent; exponent <= kMostPartExponent; ++exponent) {
        for (const int hundredths : DecadeOf(series)) {
            if (exponent == kMostPartExponent && hundredths > 100) break;
            if (const auto value = SeriesValue(hundredths, exponent)) parts.push_back(*value);
        }
    }
    return parts;
}

using Promised = std::promise<const PairTable*>;

// The parts and tables made so far. Never destroyed: a table may still be in
// the making on a thread of its own as the program ends, reading its parts.
struct Store {
    std::mutex guard;
    std::map<std::pair<ESeries, int>, std::vector<double>> parts;  // a map's values stay where they are
    std::map<std::pair<ESeries, int>, std::shared_future<const PairTable*>> tables;
};

Store& TheStore() {
    static Store* const store = new Store;
    return *store;
}

// A table as it stands: made, in the making, or claimed by this call, which
// then has the promise to keep.
struct Claim {
    std::shared_future<const PairTable*> table;
    std::shared_ptr<Promised> toKeep;
};

Claim ClaimTable(ESeries series, int leastExponent) {
    Store& store = TheStore();
    const std::lock_guard lock(store.guard);
    const auto key = std::pair(series, leastExponent);
    if (const auto found = store.tables.find(key); found != store.tables.end()) return {found->second, nullptr};
    auto promise = std::make_shared<Promised>();
    std::shared_future<const PairTable*> table = promise->get_future().share();
    store.tables.emplace(key, table);
    return {std::move(table), std::move(promise)};
}

void Build(ESeries series, int leastExponent, Promised& promise) {
    try {
        const std::span<const double> parts = StandardParts(series, leastExponent);
        promise.set_value(new PairTable{parts, PairList(parts, Joining::Sum), PairList(parts, Joining::ProductOverSum)});
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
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
void AcrossEqualValues(const PairList& pairs, std::ptrdiff_t first, std::ptrdiff_t last, Visit visit) {
    first = std::max<std::ptrdiff_t>(first, 0);
    last = std::min(last, pairs.size() - 1);
    if (first > last) return;
    const auto same = [&](std::ptrdiff_t i, std::ptrdiff_t j) {
        return std::fabs(pairs.ValueAt(i) - pairs.ValueAt(j)) <= kEquallyClose * pairs.ValueAt(j);
    };
    while (first > 0 && same(first - 1, first)) --first;
    while (last + 1 < pairs.size() && same(last + 1, last)) ++last;
    for (std::ptrdiff_t i = first; i <= last; ++i) visit(i);
}

}  // namespace

std::span<const double> StandardParts(ESeries series, int leastExponent) {
    Store& store = TheStore();
    const std::lock_guard lock(store.guard);
    const auto key = std::pair(series, leastExponent);
    auto found = store.parts.find(key);
    if (found == store.parts.end()) found = store.parts.emplace(key, PartsFrom(series, leastExponent)).first;
    return found->second;
}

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

const PairTable& PairTableOf(ESeries series, int leastExponent) {
    const Claim claim = ClaimTable(series, leastExponent);
    if (claim.toKeep) Build(series, leastExponent, *claim.toKeep);
    return *claim.table.get();
}

bool PairTablesReady(std::span<const ESeries> series, int leastExponent) {
    Store& store = TheStore();
    const std::lock_guard lock(store.guard);
    return std::all_of(series.begin(), series.end(), [&](ESeries s) {
        const auto found = store.tables.find(std::pair(s, leastExponent));
        return found != store.tables.end() &&
               found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

void PreparePairTables(std::span<const ESeries> series, int leastExponent) {
    std::vector<std::pair<ESeries, std::shared_ptr<Promised>>> work;
    for (const ESeries s : series) {
        if (auto claim = ClaimTable(s, leastExponent); claim.toKeep) work.emplace_back(s, std::move(claim.toKeep));
    }
    if (work.empty()) return;
    const auto buildAll = [leastExponent](const auto& all) {
        for (const auto& [s, promise] : all) Build(s, leastExponent, *promise);
    };
    try {
        std::thread([work, buildAll] { buildAll(work); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: made here, or every later asking would wait
        // for a promise no one keeps.
        buildAll(work);
    }
}

PairList::PairList(std::span<const double> parts, Joining joining) : parts_(parts), joining_(joining) {
    const std::size_t n = parts.size();
    if (n == 0) return;
    const std::size_t count = n * (n + 1) / 2;
    // Either joining grows with each part: the least pair is the least part
    // twice, the largest the largest twice. A few hundred thousand slices at
    // most, about four pairs each on average.
    leastBits_ = std::bit_cast<std::uint64_t>(Joined(joining, parts[0], parts[0]));
    const std::uint64_t span = std::bit_cast<std::uint64_t>(Joined(joining, parts[n - 1], parts[n - 1])) - leastBits_;
    const std::uint64_t wanted = std::max<std::uint64_t>(count / 4, 1);
    while ((span >> shift_) + 1 > wanted) ++shift_;
    starts_.assign(static_cast<std::size_t>(span >> shift_) + 2, 0);

    // Sorted by slice first, counting each slice's pairs and placing them,
    // then within each slice: no sort of the whole list. The pairs are
    // visited by the part that holds their value within a factor of two,
    // the larger of a sum and the smaller of a product over the sum, so that
    // those placed one after another land near each other.
    const auto forEveryPair = [&](auto visit) {
        for (std::size_t k = 0; k < n; ++k) {
            for (std::size_t m = 0; m < n - k; ++m) {
                const std::size_t i = joining == Joining::Sum ? m : k;
                const std::size_t j = joining == Joining::Sum ? n - 1 - k : k + m;
                visit(i, j, Joined(joining, parts[i], parts[j]));
            }
        }
    };
    forEveryPair([&](std::size_t, std::size_t, double value) { ++starts_[SliceOf(value) + 1]; });
    for (std::size_t s = 1; s < starts_.size(); ++s) starts_[s] += starts_[s - 1];
    struct Placed {
        double value;
        Entry entry;
    };
    std::vector<Placed> placed(count);
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    forEveryPair([&](std::size_t i, std::size_t j, double value) {
        placed[next[SliceOf(value)]++] = {value, {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j)}};
    });
    const auto byValue = [](const Placed& x, const Placed& y) { return x.value < y.value; };
    for (std::size_t s = 0; s + 1 < starts_.size(); ++s) {
        std::sort(placed.begin() + starts_[s], placed.begin() + starts_[s + 1], byValue);
    }
    entries_.reserve(count);
    for (const Placed& p : placed) entries_.push_back(p.entry);
}

std::size_t PairList::SliceOf(double number) const {
    // The bits of a positive double, read as an integer, grow with it: so
    // does the slice, and a slice holds every pair of the values it spans.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(number);
    if (bits <= leastBits_) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>((bits - leastBits_) >> shift_), starts_.size() - 2);
}

std::ptrdiff_t PairList::FirstAtLeast(double number) const {
    // Beyond either end (an infinity, NaN or a number at or below the least)
    // the answer is known without a look into the list, and a number between
    // them is positive.
    if (entries_.empty() || !(number > ValueAt(0))) return 0;
    if (!(number <= ValueAt(size() - 1))) return size();
    // The slices grow with the values: every pair before the number's slice
    // is below it, every pair after it above, so the first pair at least the
    // number is in its slice or is the first after it. No other place needs
    // a look.
    const std::size_t slice = SliceOf(number);
    std::ptrdiff_t first = starts_[slice];
    std::ptrdiff_t last = starts_[slice + 1];
    while (first < last) {
        const std::ptrdiff_t middle = first + (last - first) / 2;
        if (ValueAt(middle) < number) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    return first;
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
        const PairList& pairs = pairSummed ? table.sums : table.productsOverSums;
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
            const std::ptrdiff_t at = pairs.FirstAtLeast(wanted);
            // Pairs of other parts can make the same value (300 + 680 and
            // 470 + 510): the ends are widened over equal values, so that
            // equally close networks are all looked at for the order among
            // them.
            AcrossEqualValues(pairs, at - 2, at + 1, [&](std::ptrdiff_t i) {
                const PairList::Entry& pair = pairs[i];
                // A network that cannot come as near as the best so far is
                // left before its parts are put in order; its value from the
                // pair's differs from its own by rounding only.
                if (std::fabs(Joined(thenSummed ? Joining::Sum : Joining::ProductOverSum, pairs.ValueAt(i), c) -
                              target) > reach) {
                    return;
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
            });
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
            const PairList& pairs = joining == Joining::Sum ? table.sums : table.productsOverSums;
            for (const double single : table.parts) {
                if (single >= most) break;
                for (const bool upperOfTwo : {true, false}) {
                    // As for a pair: Vout moves steadily with the leg of two,
                    // so the best lies either side of the value that gives
                    // vout exactly, or at the end of the range of sums
                    // nearest it.
                    const auto consider = [&](std::ptrdiff_t i) {
                        const PairList::Entry& pair = pairs[i];
                        const double value = pairs.ValueAt(i);
                        const double r1 = upperOfTwo ? value : single;
                        const double r2 = upperOfTwo ? single : value;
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
                        const std::ptrdiff_t first = pairs.FirstAtLeast(least - single);
                        AcrossEqualValues(pairs, first - 1, first + 1, consider);
                    } else if (aboveTheRange) {
                        std::ptrdiff_t pastLast = pairs.FirstAtLeast(most - single);
                        while (pastLast < pairs.size() && pairs.ValueAt(pastLast) <= most - single) {
                            ++pastLast;
                        }
                        AcrossEqualValues(pairs, pastLast - 2, pastLast, consider);
                    } else {
                        const std::ptrdiff_t at = pairs.FirstAtLeast(exactValue);
                        AcrossEqualValues(pairs, at - 2, at + 1, consider);
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace elcalc
