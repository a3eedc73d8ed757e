#include "calc/two_parts.h"

#include <algorithm>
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

std::optional<TwoParts> NearestTwoParts(std::span<const double> parts, double target) {
    std::optional<TwoParts> best;
    for (const double a : parts) {
        for (const Joining joining : {Joining::Sum, Joining::ProductOverSum}) {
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
                if (!best || Preferred(candidate, *best, target)) best = candidate;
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
    for (const double r1 : parts) {
        // Vout grows with R2, so within the range of sums the best R2 is one
        // of the parts either side of the one that gives vout exactly, or,
        // when that one lies outside the range, the range's end nearest it.
        // The ends are looked at a part beyond, as a sum rounds.
        const auto consider = [&](std::size_t i) {
            const double r2 = parts[i];
            const double sum = r1 + r2;
            if (sum < least || sum > most) return;
            const DividerPair candidate{r1, r2, DividerVout(roundedVin, r1, r2)};
            if (!best || Preferred(candidate, *best, vout, total)) best = candidate;
        };
        const std::ptrdiff_t first = FirstAtLeast(parts, least - r1);
        const std::ptrdiff_t pastLast = std::upper_bound(parts.begin(), parts.end(), most - r1) - parts.begin();
        const std::ptrdiff_t exact = FirstAtLeast(parts, r1 * vout / (roundedVin - vout));
        const std::ptrdiff_t inRange = std::clamp(exact, first, std::max(first, pastLast - 1));
        AroundIndex(inRange, 2, 1, parts.size(), consider);
        AroundIndex(first, 1, 1, parts.size(), consider);
        AroundIndex(pastLast, 2, 0, parts.size(), consider);
    }
    return best;
}

}  // namespace elcalc
