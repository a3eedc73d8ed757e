/*
 * Checks the E-series tables and the lookups built on them. DecadeOf gives a decade as integers
 * scaled so that it starts at 100. NameOf and SeriesNamed convert between a series and its name,
 * and SeriesListNamed and SeriesListText do the same for comma-separated lists.
 * StandardValuesAround gives, for a positive number, the series values below and above it and the
 * nearer of the two, or nullopt where no answer fits in normal doubles. The parameterised rows
 * compare doubles with EXPECT_EQ, so each expected value is written as the literal of the series
 * value.
 */
#include <gtest/gtest.h>

#include <utility>

#include <tuple>

#include <optional>

#include "row_name.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "calc/standard_values.h"

namespace elcalc {
namespace {

using enum ESeries;

// The standard's decades, as it prints them.
TEST(StandardValuesTest, DecadesAreTheStandardsTables) {
    const std::vector<int> e6{100, 150, 220, 330, 470, 680};
    const std::vector<int> e12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
    const std::vector<int> e24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                               330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
    const std::vector<int> e48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                               215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                               464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
    // Copies the decade into a vector so that EXPECT_EQ compares, and on failure prints, whole
    // sequences.
    const auto decade = [](ESeries s) { return std::vector<int>(DecadeOf(s).begin(), DecadeOf(s).end()); };
    EXPECT_EQ(decade(E6), e6);
    EXPECT_EQ(decade(E12), e12);
    EXPECT_EQ(decade(E24), e24);
    EXPECT_EQ(decade(E48), e48);
    // E96 and E192 are checked only by size here; their values are checked against the geometric
    // series in the departures test.
    EXPECT_EQ(DecadeOf(E96).size(), 96u);
    EXPECT_EQ(DecadeOf(E192).size(), 192u);
}

// Each series holds every other value of the next finer one: E6 ⊂ E12 ⊂ E24
// and E48 ⊂ E96 ⊂ E192.
TEST(StandardValuesTest, EachSeriesIsEveryOtherValueOfTheNextFinerOne) {
    // E24 and E48 are not paired: E24's 120 meets E48's 121 at position 4, so E24 is not every
    // other value of E48.
    for (const auto& [coarse, fine] : {std::pair{E6, E12}, {E12, E24}, {E48, E96}, {E96, E192}}) {
        const auto c = DecadeOf(coarse);
        const auto f = DecadeOf(fine);
        ASSERT_EQ(f.size(), 2 * c.size()) << NameOf(fine);
        // For example, E6's second value, 150, must equal E12's third, f[2] = 150.
        for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i], f[2 * i]) << NameOf(fine) << " at " << 2 * i;
    }
}

// E48 to E192 are 10^(i/n) rounded to three digits, but for 9.20 in E192 (not
// 9.19); E24 is 10^(i/24) rounded to two digits but for the historic values
// 2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7 and 8.2.
TEST(StandardValuesTest, SeriesDepartFromTheRoundedGeometricSeriesOnlyWhereTheStandardDoes) {
    // For each position i, computes 10^(i/n) scaled to the digits kept, rounds it, and lists the
    // table values that differ. With scale 100, values compare as three digits; with scale 10, as
    // two, so 270 becomes 27. For E24 at i = 10, 10^(10/24) ≈ 2.61 rounds to 26 while the table
    // holds 27, so 270 is listed.
    const auto departures = [](ESeries series, int n, double scale) {
        std::vector<int> differing;
        const auto decade = DecadeOf(series);
        for (int i = 0; i < n; ++i) {
            const int geometric = static_cast<int>(std::lround(std::pow(10.0, double(i) / n) * scale));
            // Mixing int and double makes the comparison happen in doubles; values such as 270 *
            // 10 / 100 = 27 come out exact.
            if (decade[i] * scale / 100 != geometric) differing.push_back(decade[i]);
        }
        return differing;
    };
    EXPECT_EQ(departures(E192, 192, 100), std::vector<int>{920});
    EXPECT_EQ(departures(E96, 96, 100), std::vector<int>{});
    EXPECT_EQ(departures(E48, 48, 100), std::vector<int>{});
    EXPECT_EQ(departures(E24, 24, 10), (std::vector<int>{270, 300, 330, 360, 390, 430, 470, 820}));
}

TEST(StandardValuesTest, SeriesAreNamedAsTheStandardNamesThem) {
    for (const ESeries series : {E6, E12, E24, E48, E96, E192}) {
        EXPECT_EQ(SeriesNamed(NameOf(series)), series) << NameOf(series);
    }
    EXPECT_EQ(NameOf(E24), "E24");
    // Matching is exact: a wrong case, a trailing blank, an empty name, a bare "E", extra digits
    // and a missing "E" all give nullopt.
    for (const char* unknown : {"E3", "e24", "E24 ", "", "E", "E1920", "24"}) {
        EXPECT_EQ(SeriesNamed(unknown), std::nullopt) << unknown;
    }
}

// One row: a label, the input number and series, and the exact below, above and nearest doubles
// expected.
struct AroundCase {
    const char* why;
    double number;
    ESeries series;
    double below;
    double above;
    double nearest;
};

// Makes googletest print a failing row by its label instead of the struct's bytes.
void PrintTo(const AroundCase& c, std::ostream* out) { *out << c.why; }

class StandardValuesAroundTest : public testing::TestWithParam<AroundCase> {};

TEST_P(StandardValuesAroundTest, GivesTheNeighboursAndTheNearest) {
    const AroundCase& c = GetParam();
    const auto around = StandardValuesAround(c.number, c.series);
    ASSERT_TRUE(around.has_value());
    // Exact: a series value is the double a literal of it gives.
    EXPECT_EQ(around->below, c.below);
    EXPECT_EQ(around->above, c.above);
    EXPECT_EQ(around->nearest, c.nearest);
}

INSTANTIATE_TEST_SUITE_P(
    Series, StandardValuesAroundTest,
    testing::Values(
        AroundCase{"E6 between 3.3 and 4.7", 3.5, E6, 3.3, 4.7, 3.3},
        AroundCase{"E6 halfway goes to the higher value", 4.0, E6, 3.3, 4.7, 4.7},
        AroundCase{"E6 halfway in the first step", 1.25, E6, 1.0, 1.5, 1.5},
        AroundCase{"E6 nearest by difference not by ratio", 1.23, E6, 1.0, 1.5, 1.0},
        AroundCase{"E12 has 2.7 not 2.6", 2.65, E12, 2.2, 2.7, 2.7},
        AroundCase{"E12 last value to the next decade", 9.0, E12, 8.2, 10, 8.2},
        AroundCase{"E24 historic 8.2", 8.3, E24, 8.2, 9.1, 8.2},
        AroundCase{"E24 historic 4.3", 4.4, E24, 4.3, 4.7, 4.3},
        AroundCase{"E24 beyond 9.1 reaches the next decade", 9.5, E24, 9.1, 10, 9.1},
        AroundCase{"E24 nearer the next decade", 9.6, E24, 9.1, 10, 10},
        AroundCase{"E24 below 1 reaches 1.0", 0.99, E24, 0.91, 1.0, 1.0},
        AroundCase{"E48 three digits", 5.0, E48, 4.87, 5.11, 5.11},
        AroundCase{"E96 the divider example", 65.8, E96, 64.9, 66.5, 66.5},
        AroundCase{"E192 has 9.20", 9.19, E192, 9.09, 9.2, 9.2},
        AroundCase{"E192 last value to the next decade", 99.9, E192, 98.8, 100, 100}),
    NameRowsByWhy());

// A number that is a series value gives that value three times. 0.1 + 0.2 and 1.1 * 1.1 are not
// exactly the doubles 0.3 and 1.21, so these rows need the lookup to accept a difference of that
// size as a match.
INSTANTIATE_TEST_SUITE_P(
    ExactMatches, StandardValuesAroundTest,
    testing::Values(AroundCase{"4700 is E24 4.7 thousand", 4700, E24, 4700, 4700, 4700},
                    AroundCase{"0.47 is E6", 0.47, E6, 0.47, 0.47, 0.47},
                    AroundCase{"a micro is E12 1.0", 1e-6, E12, 1e-6, 1e-6, 1e-6},
                    AroundCase{"4.7 micro is E24", 4.7e-6, E24, 4.7e-6, 4.7e-6, 4.7e-6},
                    AroundCase{"ten is the next decade s 1.0", 10, E24, 10, 10, 10},
                    AroundCase{"9.1 is E24 s last value", 9.1, E24, 9.1, 9.1, 9.1},
                    AroundCase{"9.76 is E96 s last value", 9.76, E96, 9.76, 9.76, 9.76},
                    AroundCase{"0.1 plus 0.2 is E24 0.3", 0.1 + 0.2, E24, 0.3, 0.3, 0.3},
                    AroundCase{"1.1 squared is E48 1.21", 1.1 * 1.1, E48, 1.21, 1.21, 1.21},
                    AroundCase{"2.49 mega is E192", 2.49e6, E192, 2.49e6, 2.49e6, 2.49e6}),
    NameRowsByWhy());

// The same decade table must serve every power of ten. 10.0001 gives 10 and 11, and values near
// 1e±200 keep their digits.
INSTANTIATE_TEST_SUITE_P(
    Decades, StandardValuesAroundTest,
    testing::Values(AroundCase{"just above a decade", 10.0001, E24, 10, 11, 10},
                    AroundCase{"just below a decade", 9.9999, E24, 9.1, 10, 10},
                    AroundCase{"just below 1", 0.9999999, E96, 0.976, 1, 1},
                    AroundCase{"milliohms", 0.00123, E12, 0.0012, 0.0015, 0.0012},
                    AroundCase{"picofarads in microfarads", 3.9e-5, E12, 3.9e-5, 3.9e-5, 3.9e-5},
                    AroundCase{"above a million", 2.2e7, E96, 2.15e7, 2.21e7, 2.21e7},
                    AroundCase{"giga", 1.4e9, E6, 1e9, 1.5e9, 1.5e9},
                    AroundCase{"far above", 7.7e200, E24, 7.5e200, 8.2e200, 7.5e200},
                    AroundCase{"far below", 7.7e-200, E24, 7.5e-200, 8.2e-200, 7.5e-200}),
    NameRowsByWhy());

// A valid text names one to three distinct series with no blanks. The result is in E-number order
// whatever the order written, and writing it back with SeriesListText must parse to the same list.
TEST(StandardValuesTest, SeriesListsNameOneToThreeSeriesInENumberOrder) {
    using enum ESeries;
    using List = std::vector<ESeries>;
    const std::vector<std::pair<const char*, std::optional<List>>> rows{
        {"E24,E96", List{E24, E96}},
        {"E96,E24", List{E24, E96}},
        {"E12", List{E12}},
        {"E192,E6,E48", List{E6, E48, E192}},
        {"E6,E12,E24,E96", std::nullopt},  // more than three
        {"E24,E24", std::nullopt},         // a series twice
        {"E24,E100", std::nullopt},        // no such series
        {"E24,", std::nullopt},            // an empty name
        {"", std::nullopt},
        {"E24, E96", std::nullopt},        // no blanks
        {"e24", std::nullopt},
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(SeriesListNamed(text), expected) << text;
        if (expected) {
            EXPECT_EQ(SeriesListNamed(SeriesListText(*expected)), expected) << text;
        }
    }
    const List three{E6, E48, E192};
    EXPECT_EQ(SeriesListText(three), "E6,E48,E192");
    EXPECT_EQ(SeriesListNamed(SeriesListText(three)), three);
}

// Each series has a percent and its text; E192's text is "0.5".
TEST(StandardValuesTest, TolerancesAreIec60063s) {
    using enum ESeries;
    const std::vector<std::tuple<ESeries, double, std::string_view>> rows{
        {E6, 20, "20"}, {E12, 10, "10"}, {E24, 5, "5"}, {E48, 2, "2"}, {E96, 1, "1"}, {E192, 0.5, "0.5"}};
    for (const auto& [series, percent, text] : rows) {
        EXPECT_EQ(TolerancePercent(series), percent) << NameOf(series);
        EXPECT_EQ(ToleranceText(series), text) << NameOf(series);
    }
}

TEST(StandardValuesTest, NoneForZeroNegativeOrNonFiniteNumbers) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const ESeries series : {E6, E12, E24, E48, E96, E192}) {
        // -0.0 is included because it compares equal to 0.0 yet has its own sign, and -1e-300 is a
        // negative close to zero.
        for (const double number : {0.0, -0.0, -4.7, -1e-300, inf, -inf, std::nan("")}) {
            EXPECT_EQ(StandardValuesAround(number, series), std::nullopt) << NameOf(series) << " " << number;
        }
    }
}

TEST(StandardValuesTest, NoneWhereTheNeighboursLeaveTheDoubleRange) {
    // 1.8e308, the E24 value above the largest double, is no double.
    EXPECT_EQ(StandardValuesAround(std::numeric_limits<double>::max(), E24), std::nullopt);
    // A subnormal number keeps too few digits to be or hold a series value.
    EXPECT_EQ(StandardValuesAround(1e-315, E6), std::nullopt);
    EXPECT_EQ(StandardValuesAround(std::numeric_limits<double>::denorm_min(), E24), std::nullopt);
    // 2.2e-308 lies below the smallest normal double, 2.2250738585072014e-308.
    EXPECT_EQ(StandardValuesAround(std::numeric_limits<double>::min(), E24), std::nullopt);
    // Far inside the range both neighbours are doubles.
    EXPECT_TRUE(StandardValuesAround(1e307, E24).has_value());
    EXPECT_TRUE(StandardValuesAround(1e-300, E24).has_value());
}

}  // namespace
}  // namespace elcalc
