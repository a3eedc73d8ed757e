// elcalc-standard-offer-bench: times the standard-value offer beside every
// field that gets one: the neighbours, the two and three values of a series
// nearest the computed value and, for the divider, the pair and the divider
// with a leg of two nearest the Vout asked for, with every line's
// calculation and spread.
//
//   elcalc-standard-offer-bench [VALUES_PER_FIELD]
//
// For each field and each choice of series (E24, E96 and E192 alone, and the
// three together), computed values spread evenly over the decades its parts
// cover are written by the field's own calculation, and the offer for each
// is timed alone, five times: its time is the least of the five, what it
// takes when no other program has the processor. Prints the median, the
// 99th percentile and the worst per field and series. The tables of pairs
// are built before, once for each series and pattern, and timed apart.
//
// Beside it, the three-part search alone, NearestThreeParts, and the usual
// way of finding three parts: every pair in one sorted buffer of all pairs,
// each with the best third part for every network, found by binary search
// among the parts.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/catalog.h"
#include "calc/names.h"
#include "calc/standard_suggestion.h"
#include "calc/two_parts.h"
#include "numeric/value_text.h"

namespace {

using namespace elcalc;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;

using Texts = std::map<std::string, std::string, std::less<>>;

// A field that is offered, and the texts its calculation reads to write
// about a given value there.
struct Field {
    CalculationName calculation;
    FieldName name;
    double least;  // the least part of its pattern
    Texts (*readsFor)(double value);
};

std::string Text(double number) { return RawTextOf(number); }

const Field kFields[] = {
    {calculation::CalcParallelR1, field::R1, 1e-4,
     [](double v) { return Texts{{"R2", Text(2 * v)}, {"R并", Text(2 * v / 3)}}; }},
    {calculation::CalcParallelR2, field::R2, 1e-4,
     [](double v) { return Texts{{"R1", Text(2 * v)}, {"R并", Text(2 * v / 3)}}; }},
    {calculation::CalcParallel, field::RParallel, 1e-4,
     [](double v) { return Texts{{"R1", Text(2 * v)}, {"R2", Text(2 * v)}}; }},
    {calculation::CalcDividerR1, field::Text1, 1e-4,
     [](double v) { return Texts{{"Vin", "12"}, {"Vout", "5"}, {"Text2", Text(v * 5 / 7)}}; }},
    {calculation::CalcDividerR2, field::Text2, 1e-4,
     [](double v) { return Texts{{"Vin", "12"}, {"Vout", "5"}, {"Text1", Text(v * 7 / 5)}}; }},
    {calculation::CalcCapacitance, field::C1, 1e-6,
     [](double v) { return Texts{{"F", "1"}, {"X", Text(1 / (2 * 3.14159 * 1e3 * v * 1e-6))}}; }},
};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> times, double share) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
    return times[std::min(at, times.size() - 1)];
}

double Median(const std::vector<double>& times) { return Percentile(times, 0.5); }

// The usual way: one buffer of every pair joined either way, sorted; for
// each pair and each network the third part that comes nearest is looked up
// among the parts. Returns the best value found.
struct Buffered {
    double value;
    Joining joining;
};

std::vector<Buffered> AllPairs(std::span<const double> parts) {
    std::vector<Buffered> pairs;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i; j < parts.size(); ++j) {
            pairs.push_back({parts[i] + parts[j], Joining::Sum});
            pairs.push_back({parts[i] * parts[j] / (parts[i] + parts[j]), Joining::ProductOverSum});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Buffered& x, const Buffered& y) { return x.value < y.value; });
    return pairs;
}

double EveryNetworkOverAllPairs(const std::vector<Buffered>& pairs, std::span<const double> parts, double target) {
    double best = INFINITY;
    const auto near = [&](double pair, Joining then, double c) {
        const double v = Joined(then, pair, c);
        if (std::fabs(v - target) < std::fabs(best - target)) best = v;
    };
    for (const Buffered& pair : pairs) {
        for (const Joining then : {Joining::Sum, Joining::ProductOverSum}) {
            const double wanted = then == Joining::Sum ? target - pair.value
                                  : pair.value > target ? pair.value * target / (pair.value - target)
                                                        : INFINITY;
            const auto at = std::lower_bound(parts.begin(), parts.end(), wanted) - parts.begin();
            for (auto i = std::max<std::ptrdiff_t>(at - 1, 0);
                 i <= at && i < static_cast<std::ptrdiff_t>(parts.size()); ++i) {
                near(pair.value, then, parts[static_cast<std::size_t>(i)]);
            }
        }
    }
    return best;
}

struct SeriesChoice {
    const char* name;
    std::vector<ESeries> series;
};

}  // namespace

int main(int argc, char** argv) {
    const int perField = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (perField < 1) {
        std::fprintf(stderr, "usage: elcalc-standard-offer-bench [VALUES_PER_FIELD]\n");
        return 2;
    }
    using enum ESeries;
    const std::vector<SeriesChoice> choices{
        {"E24", {E24}}, {"E96", {E96}}, {"E192", {E192}}, {"E24+E96+E192", {E24, E96, E192}}};
    std::mt19937 random(20261215);

    std::printf("tables of pairs, built once for each series and range:\n");
    for (const ESeries series : {E24, E96, E192}) {
        for (const int least : {-4, -6}) {
            const Clock::time_point start = Clock::now();
            const PairTable& table = PairTableOf(series, least);
            std::printf("  %-5s from 1e%-3d %5zu parts %8td pairs each way %8.1f ms\n", std::string(NameOf(series)).c_str(),
                        least, table.parts.size(), table.sums.size(), Microseconds(Clock::now() - start) / 1000);
        }
    }

    std::printf("\nstandard-value offers, %d computed values per field, each offer the least of %d runs\n", perField,
                kRuns);
    std::printf("%-16s %-13s %7s %10s %10s %10s  %s\n", "calculation", "series", "offers", "median us", "p99 us",
                "worst us", "field");
    std::vector<double> all;
    for (const Field& field : kFields) {
        for (const SeriesChoice& choice : choices) {
            std::uniform_real_distribution<double> exponent(std::log10(field.least) - 1, 5);
            const Calculation* calculation = FindCalculation(field.calculation);
            std::vector<double> times;
            for (int i = 0; i < perField; ++i) {
                const Texts reads = field.readsFor(std::pow(10.0, exponent(random)));
                std::vector<std::string> texts;
                for (const FieldName read : calculation->reads) texts.push_back(reads.find(read.Spelling())->second);
                const std::vector<std::string_view> views(texts.begin(), texts.end());
                const CalcOutcome outcome = calculation->run(views);
                const auto* written = outcome.empty() ? nullptr : std::get_if<SetFieldText>(&outcome.front());
                if (!written) continue;
                Texts fields = reads;
                fields[std::string(written->field.Spelling())] = written->text;
                const FieldTextOf textOf = [&fields](FieldName name) {
                    const auto found = fields.find(name.Spelling());
                    return found == fields.end() ? std::string() : found->second;
                };
                // The least of a few runs is the offer's own time; a longer
                // run is another program's turn on the processor.
                double least = INFINITY;
                bool offered = false;
                for (int run = 0; run < kRuns; ++run) {
                    const Clock::time_point start = Clock::now();
                    offered = SuggestStandardValues(field.calculation, *written, textOf, choice.series).has_value();
                    least = std::min(least, Microseconds(Clock::now() - start));
                }
                if (offered) times.push_back(least);
            }
            if (times.empty()) continue;
            std::printf("%-16s %-13s %7zu %10.1f %10.1f %10.1f  %s\n",
                        std::string(field.calculation.Spelling()).c_str(), choice.name, times.size(), Median(times),
                        Percentile(times, 0.99), *std::max_element(times.begin(), times.end()),
                        std::string(field.name.Spelling()).c_str());
            if (choice.series.size() == 3) all.insert(all.end(), times.begin(), times.end());
        }
    }
    std::printf("%-16s %-13s %7zu %10.1f %10.1f %10.1f\n", "all fields", "E24+E96+E192", all.size(), Median(all),
                Percentile(all, 0.99), *std::max_element(all.begin(), all.end()));

    // The three-part search alone against the usual way, on fewer values:
    // the usual way takes tens of milliseconds a value at E192.
    const int compared = std::max(1, perField / 40);
    std::printf("\nthree parts alone, %d values, KΩ parts: table lookup against every network over all pairs\n",
                compared);
    std::printf("%-6s %12s %12s %14s %14s %10s\n", "series", "median us", "worst us", "usual median us",
                "usual worst us", "same");
    for (const ESeries series : {E24, E96, E192}) {
        const PairTable& table = PairTableOf(series, -4);
        Clock::time_point start = Clock::now();
        const std::vector<Buffered> buffer = AllPairs(table.parts);
        const double bufferMs = Microseconds(Clock::now() - start) / 1000;
        std::uniform_real_distribution<double> exponent(-4, 4);
        std::vector<double> fast;
        std::vector<double> usual;
        int same = 0;
        for (int i = 0; i < compared; ++i) {
            const double target = std::pow(10.0, exponent(random));
            double least = INFINITY;
            std::optional<ThreeParts> found;
            for (int run = 0; run < kRuns; ++run) {
                start = Clock::now();
                found = NearestThreeParts(table, target);
                least = std::min(least, Microseconds(Clock::now() - start));
            }
            fast.push_back(least);
            start = Clock::now();
            const double byUsual = EveryNetworkOverAllPairs(buffer, table.parts, target);
            usual.push_back(Microseconds(Clock::now() - start));
            same += found && std::fabs(std::fabs(found->value - target) - std::fabs(byUsual - target)) <= 1e-12 * target;
        }
        std::printf("%-6s %12.1f %12.1f %14.1f %14.1f %6d/%-3d (its buffer built in %.1f ms)\n",
                    std::string(NameOf(series)).c_str(), Median(fast), *std::max_element(fast.begin(), fast.end()),
                    Median(usual), *std::max_element(usual.begin(), usual.end()), same, compared, bufferMs);
    }
    return 0;
}
