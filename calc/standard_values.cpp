/*
 * Holds the decade tables of the six E-series and turns their entries into doubles. kSeries ties
 * each series to its name and table, and Entry finds that row by the enum's value. SeriesValue
 * reads an entry with a decimal exponent as the nearest double. StandardValuesAround compares a
 * number's fifteen significant digits with the scaled entries to find its neighbours, carrying
 * over to the next decade past the last entry. The name and tolerance functions let callers choose
 * series by name.
 */
#include "calc/standard_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "numeric/value_text.h"

namespace elcalc {
namespace {

// Every decade starts at 100, and a normalized mantissa is never below it, so in
// StandardValuesAround after - 1 always points at an entry.
constexpr std::array<int, 6> kE6{100, 150, 220, 330, 470, 680};

constexpr std::array<int, 12> kE12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};

constexpr std::array<int, 24> kE24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                   330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};

constexpr std::array<int, 48> kE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                   178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                   316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                   562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};

constexpr std::array<int, 96> kE96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

constexpr std::array<int, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct Named {
    ESeries series;
    std::string_view name;
    std::span<const int> decade;
};

constexpr std::array<Named, 6> kSeries{{
    {ESeries::E6, "E6", kE6},
    {ESeries::E12, "E12", kE12},
    {ESeries::E24, "E24", kE24},
    {ESeries::E48, "E48", kE48},
    {ESeries::E96, "E96", kE96},
    {ESeries::E192, "E192", kE192},
}};

// kSeries is indexed by the enum's value, so its rows must stay in the order ESeries declares.
const Named& Entry(ESeries series) { return kSeries[static_cast<std::size_t>(series)]; }

// A table value in hundredths scaled to the 15 digits of a mantissa.
constexpr std::int64_t kHundredthsToDigits = 1'000'000'000'000;

}  // namespace

// Read from its decimal text, so that it is the double nearest the series
// value.
std::optional<double> SeriesValue(int hundredths, int exponent) {
    // Given 470 and 3, this builds "470e1", which from_chars rounds once to the double nearest
    // 4700.
    const std::string text = std::to_string(hundredths) + "e" + std::to_string(exponent - 2);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A failed or out-of-range read gives none, and so does any result below the smallest normal
    // double, zero included.
    if (error != std::errc() || !std::isfinite(value) || value < std::numeric_limits<double>::min()) {
        return std::nullopt;
    }
    return value;
}

std::string_view NameOf(ESeries series) { return Entry(series).name; }

std::optional<ESeries> SeriesNamed(std::string_view name) {
    for (const Named& named : kSeries) {
        if (named.name == name) return named.series;
    }
    return std::nullopt;
}

// Each pass takes the text up to the next comma, or all that is left. An empty or unknown name, a
// repeat or a fourth name gives none, so a trailing comma fails. The sort turns "E96,E24" into
// E24, E96.
std::optional<std::vector<ESeries>> SeriesListNamed(std::string_view list) {
    std::vector<ESeries> series;
    while (true) {
        const std::size_t comma = list.find(',');
        const auto named = SeriesNamed(list.substr(0, comma));
        if (!named || std::find(series.begin(), series.end(), *named) != series.end()) return std::nullopt;
        series.push_back(*named);
        if (series.size() > 3) return std::nullopt;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    std::sort(series.begin(), series.end());
    return series;
}

std::string SeriesListText(std::span<const ESeries> series) {
    std::string text;
    // Commas go only between names, and an empty span gives an empty string.
    for (const ESeries s : series) text += (text.empty() ? "" : ",") + std::string(NameOf(s));
    return text;
}

double TolerancePercent(ESeries series) {
    switch (series) {
    case ESeries::E6: return 20;
    case ESeries::E12: return 10;
    case ESeries::E24: return 5;
    case ESeries::E48: return 2;
    case ESeries::E96: return 1;
    case ESeries::E192: return 0.5;
    }
    return 0;
}

std::string_view ToleranceText(ESeries series) {
    switch (series) {
    case ESeries::E6: return "20";
    case ESeries::E12: return "10";
    case ESeries::E24: return "5";
    case ESeries::E48: return "2";
    case ESeries::E96: return "1";
    case ESeries::E192: return "0.5";
    }
    return "";
}

std::span<const int> DecadeOf(ESeries series) { return Entry(series).decade; }

std::optional<StandardNeighbours> StandardValuesAround(double number, ESeries series) {
    // Zero, negatives, infinities and NaN are turned away before any digits are taken.
    if (!std::isfinite(number) || number <= 0) return std::nullopt;

    // number = d1.d2…d15 × 10^exponent, compared as the integer d1d2…d15.
    const SignificantDigits parts = FifteenDigitsOf(number);
    std::int64_t mantissa = 0;
    std::from_chars(parts.digits.data(), parts.digits.data() + parts.digits.size(), mantissa);

    const std::span<const int> decade = DecadeOf(series);
    // Scaling an entry by 10^12 lines it up with the 15-digit mantissa. 470 becomes
    // 470,000,000,000,000, the same digits as 4.7, 4700 or 0.0047.
    const auto scaled = [](int hundredths) { return hundredths * kHundredthsToDigits; };
    // The first entry is 1.0, at or below every mantissa; past the last one
    // the next value is the next decade's 1.0.
    const auto after = std::upper_bound(decade.begin(), decade.end(), mantissa,
                                        [&](std::int64_t m, int entry) { return m < scaled(entry); });
    // For 9.5 in E24, after is the end of the table, so below is 910 and above is 1000, which
    // SeriesValue reads at the same exponent as 10.
    const int below = *(after - 1);
    // Equal digits mean the number is itself a series value, so it is its own below and above:
    // 4700 gives 470 twice.
    const int above = scaled(below) == mantissa ? below : (after == decade.end() ? 1000 : *after);

    const auto belowValue = SeriesValue(below, parts.exponent);
    const auto aboveValue = SeriesValue(above, parts.exponent);
    if (!belowValue || !aboveValue) return std::nullopt;
    // The distances are compared as exact integers. For 9.5 they are 50e12 above and 40e12 below,
    // so 9.1 is the nearest. On a tie, the value above wins.
    const bool upper = scaled(above) - mantissa <= mantissa - scaled(below);
    return StandardNeighbours{*belowValue, *aboveValue, upper ? *aboveValue : *belowValue};
}

}  // namespace elcalc
