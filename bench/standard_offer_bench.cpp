// elcalc-standard-offer-bench: times the standard-value offer beside every
// field that gets one, with E192 as its series: the neighbours, the two
// values of the series nearest the computed value and, for the divider, the
// pair nearest the Vout asked for, with every line's calculation.
//
//   elcalc-standard-offer-bench [VALUES_PER_FIELD]
//
// For each field, computed values spread evenly over the decades its parts
// cover are written by the field's own calculation, and the offer for each
// is timed alone, five times: its time is the least of the five, what it
// takes when no other program has the processor. Prints the median and the
// worst time per offer for each field and for all of them, and the longest
// single run. The first offer of a field's pattern also makes its list of
// parts, once for the program's life; it is timed apart.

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
    {calculation::CalcParallelR1, field::R1, 0.01,
     [](double v) { return Texts{{"R2", Text(2 * v)}, {"R并", Text(2 * v / 3)}}; }},
    {calculation::CalcParallelR2, field::R2, 0.01,
     [](double v) { return Texts{{"R1", Text(2 * v)}, {"R并", Text(2 * v / 3)}}; }},
    {calculation::CalcParallel, field::RParallel, 0.01,
     [](double v) { return Texts{{"R1", Text(2 * v)}, {"R2", Text(2 * v)}}; }},
    {calculation::CalcDividerR1, field::Text1, 0.01,
     [](double v) { return Texts{{"Vin", "12"}, {"Vout", "5"}, {"Text2", Text(v * 5 / 7)}}; }},
    {calculation::CalcDividerR2, field::Text2, 0.01,
     [](double v) { return Texts{{"Vin", "12"}, {"Vout", "5"}, {"Text1", Text(v * 7 / 5)}}; }},
    {calculation::CalcCapacitance, field::C1, 0.001,
     [](double v) { return Texts{{"F", "1"}, {"X", Text(1 / (2 * 3.14159 * 1e3 * v * 1e-6))}}; }},
};

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int perField = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (perField < 1) {
        std::fprintf(stderr, "usage: elcalc-standard-offer-bench [VALUES_PER_FIELD]\n");
        return 2;
    }
    const std::array<ESeries, 1> e192{ESeries::E192};
    std::mt19937 random(20261215);

    std::printf("standard-value offers in E192, %d computed values per field, each offer timed %d times\n",
                perField, kRuns);
    std::printf("%-16s %7s %10s %10s %10s %10s  %s\n", "calculation", "offers", "median us", "worst us", "worst run",
                "first us", "field");
    std::vector<double> all;
    double worstRun = 0;
    for (const Field& field : kFields) {
        // From the least part to 10,000 and a decade beyond either end.
        std::uniform_real_distribution<double> exponent(std::log10(field.least) - 1, 5);
        const Calculation* calculation = FindCalculation(field.calculation);
        std::vector<double> times;
        double first = -1;
        double fieldWorstRun = 0;
        for (int i = 0; i <= perField; ++i) {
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

            // The least of a few runs is the offer's own time; a longer run
            // is another program's turn on the processor.
            double least = INFINITY;
            bool offered = false;
            for (int run = 0; run < (i == 0 ? 1 : kRuns); ++run) {
                const Clock::time_point start = Clock::now();
                offered = SuggestStandardValues(field.calculation, *written, textOf, e192).has_value();
                const double took = Microseconds(Clock::now() - start);
                least = std::min(least, took);
                if (i > 0 && offered) fieldWorstRun = std::max(fieldWorstRun, took);
            }
            if (i == 0) {
                first = least;
            } else if (offered) {
                times.push_back(least);
            }
        }
        std::printf("%-16s %7zu %10.1f %10.1f %10.1f %10.1f  %s\n", std::string(field.calculation.Spelling()).c_str(),
                    times.size(), Median(times), *std::max_element(times.begin(), times.end()), fieldWorstRun, first,
                    std::string(field.name.Spelling()).c_str());
        all.insert(all.end(), times.begin(), times.end());
        worstRun = std::max(worstRun, fieldWorstRun);
    }
    std::printf("%-16s %7zu %10.1f %10.1f %10.1f\n", "all fields", all.size(), Median(all),
                *std::max_element(all.begin(), all.end()), worstRun);
    return 0;
}
