#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "calc/standard_values.h"

namespace elcalc {

// Two standard parts in place of one computed value: the pair of series
// values that, joined, comes nearest it, and the divider's pair of resistors
// that comes nearest the Vout asked for. Both are searches over sorted parts,
// one binary search for each part's partner, not a trial of every pair.

// The highest power of ten parts are drawn from: 10,000 in a field's unit.
inline constexpr int kMostPartExponent = 4;

// Every value of a series from 10^leastExponent to 10,000, both included, in
// ascending order (leastExponent from -300 to 4). Worked out once for each
// series and range; safe to call from any thread.
std::span<const double> StandardParts(ESeries series, int leastExponent);

// How two parts make one value: their sum, or their product over their sum.
// For resistors the sum is the series joining and the product over the sum
// the parallel one; for capacitors it is the other way round.
enum class Joining { Sum, ProductOverSum };

// The value two parts make when joined so.
inline double Joined(Joining joining, double a, double b) {
    return joining == Joining::Sum ? a + b : a * b / (a + b);
}

// Two numbers whose difference is at most this fraction of the number aimed
// at are equally close to it.
inline constexpr double kEquallyClose = 1e-12;

struct TwoParts {
    double smaller;
    double larger;
    Joining joining;
    double value;  // Joined(joining, smaller, larger)
};

// Of every two parts (the same part twice among them), joined either way, the
// two whose value comes nearest the target. Of equally close ones: a part
// taken twice before two different parts, then the sum before the product
// over the sum, then the smaller larger part, then the smaller smaller part.
// None without parts.
std::optional<TwoParts> NearestTwoParts(std::span<const double> parts, double target);

// How three parts make one value, in the terms of Joining: all three summed;
// all three as a product over a sum (the reciprocal of the sum of the
// reciprocals); the sum of a and b joined with c as a product over the sum;
// a and b as a product over their sum, summed with c. For resistors these
// are a+b+c, a∥b∥c, (a+b)∥c and (a∥b)+c; for capacitors a∥b∥c, three in
// series, (a∥b) in series with c, and (a in series with b)∥c.
enum class Network { Sum, ProductOverSum, SumThenProductOverSum, ProductOverSumThenSum };

// The value three parts make in a network.
double Joined(Network network, double a, double b, double c);

struct ThreeParts {
    Network network;
    // a ≤ b are joined first, then c; in a network of one joining all three
    // ascend, a ≤ b ≤ c.
    double a;
    double b;
    double c;
    double value;  // Joined(network, a, b, c)
};

// Every two parts of a list (the same part twice among them) joined one way,
// sorted by value: what three-part and divider-leg searches look up.
class PairList {
public:
    struct Entry {
        std::uint16_t smaller;  // indices into the parts
        std::uint16_t larger;
    };

    // parts: ascending, at most 65,536 of them, and kept alive by the caller.
    PairList(std::span<const double> parts, Joining joining);

    Joining joining() const { return joining_; }
    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(entries_.size()); }
    const Entry& operator[](std::ptrdiff_t i) const { return entries_[static_cast<std::size_t>(i)]; }
    // The value of the i-th pair, worked out from its parts as Joined does.
    double ValueAt(std::ptrdiff_t i) const {
        const Entry& e = (*this)[i];
        return Joined(joining_, parts_[e.smaller], parts_[e.larger]);
    }
    // The first pair whose value is at least number, as std::lower_bound
    // finds it: 0 for a number at or below the least (and for NaN), size()
    // above the largest.
    std::ptrdiff_t FirstAtLeast(double number) const;

private:
    // The slice of values a positive number falls in: its bits counted from
    // the least pair's, a few hundred thousand slices over the whole list.
    std::size_t SliceOf(double number) const;

    std::span<const double> parts_;
    Joining joining_;
    std::vector<Entry> entries_;
    std::uint64_t leastBits_ = 0;
    int shift_ = 0;
    std::vector<std::uint32_t> starts_;  // where each slice begins; one more than the slices
};

// The parts of a series and range (StandardParts) with every two of them
// summed, and as product over the sum.
struct PairTable {
    std::span<const double> parts;
    PairList sums;
    PairList productsOverSums;
};

// The table of a series and range, built on first asking, or waited for when
// PreparePairTables has it in hand on another thread. Safe to call from any
// thread; the table lives until the program ends.
const PairTable& PairTableOf(ESeries series, int leastExponent);

// Starts building the tables of these series and range, those not built or
// being built yet, one after another on a thread of their own, and returns at
// once: a later PairTableOf finds them ready, or waits only for what is left.
void PreparePairTables(std::span<const ESeries> series, int leastExponent);

// Whether the tables of these series and range are all built: a PairTableOf
// then answers at once.
bool PairTablesReady(std::span<const ESeries> series, int leastExponent);

// Of every three parts of the table, in every network, the three whose value
// comes nearest the target. Of equally close ones: fewer different values
// first, then the network in the order of Network, then the smaller largest
// part, the smaller middle one, the smaller least one. For each network and
// each part c that can still make a network as near as the best found so
// far (a sum is looked at through its largest part, three in parallel
// through their least) it looks up the one pair value that makes the target
// with c, since each network's value grows with its pair's value. None
// without parts.
std::optional<ThreeParts> NearestThreeParts(const PairTable& table, double target);

struct DividerPair {
    double r1;
    double r2;
    double vout;  // DividerVout(roundedVin, r1, r2)
};

// The two parts R1, R2 whose DividerVout(roundedVin, R1, R2) comes nearest
// vout, among those whose sum R1 + R2 lies from total / 2 to total × 2, both
// included, so that the divider keeps about the impedance it was given. Of
// equally close ones: the sum nearest total, then the smaller sum, then the
// smaller R1. None when no two parts lie in that range, and unless
// roundedVin > vout > 0 and total > 0.
std::optional<DividerPair> NearestDividerPair(std::span<const double> parts, double roundedVin, double vout,
                                              double total);


// A divider with one leg of two parts joined and the other of one.
struct DividerLeg {
    bool upperOfTwo;  // R1 is the two parts; otherwise R2 is
    Joining joining;  // how the two are joined
    double smaller;   // the two parts
    double larger;
    double single;    // the other leg
    double r1;        // what the legs make
    double r2;
    double vout;  // DividerVout(roundedVin, r1, r2)
};

// Of every divider whose one leg is two parts of the table (the same part
// twice among them) in series or in parallel and whose other leg is one
// part, the one whose Vout comes nearest vout, among those whose R1 + R2
// lies from total / 2 to total × 2. Of equally close ones: the sum nearest
// total, then fewer different values, then the sum before the product over
// the sum, then two parts in R1 before two in R2, then the smaller sum, then
// the smaller larger part, then the smaller smaller part. None when none
// lies in that range, and unless roundedVin > vout > 0 and total > 0.
std::optional<DividerLeg> NearestDividerLeg(const PairTable& table, double roundedVin, double vout, double total);

}  // namespace elcalc
