/*
 * Tests the number-text layer: ValueOf reads the leading number of a text, RawTextOf writes a
 * double in a general form of fifteen significant digits, and Rounded rounds to those digits. One
 * parameterized table checks ValueOf case by case, including the sign of zero, and another fixes
 * RawTextOf's exact output. A randomized test checks that RawTextOf's text reads back through
 * ValueOf as the C library's fifteen-digit rounding. Further tests cover the top of the double
 * range, and Rounded's treatment of zeros and non-finite values.
 */
#include "numeric/value_text.h"

#include <gtest/gtest.h>

#include "row_name.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace elcalc {
namespace {

// Expected value for rows that overflow, and for Rounded passing infinities through.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One row: why names the row and its failure message, text is ValueOf's input, value the exact
// double expected.
struct ValueCase {
    const char* why;
    std::string text;
    double value;
};

class ValueOfTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueOfTest, ReadsTheLeadingNumber) {
    const ValueCase& c = GetParam();
    const double value = ValueOf(c.text);
    // EXPECT_EQ treats -0.0 and +0.0 as equal, so the next check pins the sign apart; for "-0", a
    // result of +0 passes here but fails there.
    EXPECT_EQ(value, c.value) << c.why << ": \"" << c.text << '"';
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.why << ": sign of \"" << c.text << '"';
}

// A comma counts as a group separator only in well-formed groups; otherwise reading stops before
// it. So "1,5" reads as 1 and "1,234,5" as 1234, while "1,234.50" reads as 1234.5.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueOfTest,
    testing::Values(
        ValueCase{"empty text", "", 0},
        ValueCase{"full-width question mark", "？", 0},
        ValueCase{"letters only", "abc", 0},
        ValueCase{"unit suffix ends the number", "15.92K", 15.92},
        ValueCase{"leading blank", " 0.5", 0.5},
        ValueCase{"blank inside the number", "1 2", 12},
        ValueCase{"tab and line feed are blanks", "\t-\n3", -3},
        ValueCase{"carriage return is not a blank", "1\r2", 1},
        ValueCase{"second point ends the number", "1.5.3", 1.5},
        ValueCase{"exponent", "2E3", 2000},
        ValueCase{"lower-case exponent with sign", "25e-1", 2.5},
        ValueCase{"exponent without digits", "2E", 2},
        ValueCase{"plus sign", "+7", 7},
        ValueCase{"a second sign ends the number", "--5", 0},
        ValueCase{"minus zero keeps its sign", "-0", -0.0},
        ValueCase{"minus zero with decimals keeps its sign", "-0.000", -0.0},
        ValueCase{"a sign without digits reads as plain zero", "-", 0},
        ValueCase{"minus zero before a decimal comma", "-0,5", -0.0},
        ValueCase{"minus after digits ends the number", "5-3", 5},
        ValueCase{"leading point", "-.5", -0.5},
        ValueCase{"full-width digits are not digits", "１２", 0},
        ValueCase{"grouped readback", "1,234.50", 1234.5},
        ValueCase{"several groups", "1,234,567.25", 1234567.25},
        ValueCase{"grouped divider result", "1,128.00", 1128},
        ValueCase{"grouped integer", "12,345,678.9", 12345678.9},
        ValueCase{"grouped negative", "-1,234.5", -1234.5},
        ValueCase{"grouped number with an exponent", "1,234E3", 1234000},
        ValueCase{"decimal comma after a zero", "0,5", 0},
        ValueCase{"decimal comma before three digits", "0,047", 0},
        ValueCase{"comma before any digit", ",5", 0},
        ValueCase{"comma before any digit, then three digits", ",123", 0},
        ValueCase{"comma after a sign", "-,123", 0},
        ValueCase{"short group", "1,5", 1},
        ValueCase{"long group", "1,2345", 1},
        ValueCase{"first group of five digits", "12345,678", 12345},
        ValueCase{"first group of four digits", "1234,567", 1234},
        ValueCase{"first group starting with zero", "01,234", 1},
        ValueCase{"blank inside the first group", "1 2,345", 12},
        ValueCase{"blank before the comma", "12 ,345", 12},
        ValueCase{"blank inside a later group", "1,23 4", 1},
        ValueCase{"blank after the comma", "1, 234", 1},
        ValueCase{"short group after a good one", "1,234,5", 1234},
        ValueCase{"long group after a good one", "1,234,5678", 1234},
        ValueCase{"comma after the point", "1.5,3", 1.5},
        ValueCase{"comma after the point, then three digits", "1.234,567", 1.234},
        ValueCase{"comma after a leading point", ".5,000", 0.5},
        ValueCase{"group followed by a digit after a blank", "1,234 5", 1},
        ValueCase{"blanks inside the exponent's digits", "1E1 2", 1e12},
        ValueCase{"blanks around the exponent letter and sign", "2 e - 1 0", 2e-10},
        ValueCase{"exponent form the raw text writes", "1E-05", 1e-05},
        ValueCase{"too large", "1e400", kInfinity},
        ValueCase{"too large, negative", "-1e400", -kInfinity},
        ValueCase{"exponent too long for any integer", "1e99999999999999999999999", kInfinity},
        ValueCase{"too small", "1e-400", 0},
        ValueCase{"too small, negative", "-1e-400", -0.0},
        ValueCase{"smallest subnormal", "4.94065645841247E-324", std::numeric_limits<double>::denorm_min()},
        ValueCase{"leading zeros shift the exponent",
                  "0." + std::string(500, '0') + "1e800", 1e299},
        ValueCase{"many integer digits", "1" + std::string(400, '0') + "e-300", 1e100}),
    NameRowsByWhy());

// The table wants -0.0 for "-0" and +0 for "-"; both still compare equal to 0.0.
TEST(ValueOfTest, NegativeZeroComparesAsZero) {
    EXPECT_EQ(ValueOf("-0"), 0.0);
    EXPECT_EQ(ValueOf("-"), 0.0);
}

// One row: number is RawTextOf's input, text the exact string expected.
struct RawCase {
    const char* why;
    double number;
    std::string text;
};

class RawTextOfTest : public testing::TestWithParam<RawCase> {};

TEST_P(RawTextOfTest, WritesTheGeneralForm) {
    const RawCase& c = GetParam();
    // An exact string comparison, so the exponent's case, sign and two-digit minimum are all fixed
    // by the table.
    EXPECT_EQ(RawTextOf(c.number), c.text) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RawTextOfTest,
    testing::Values(
        RawCase{"zero", 0.0, "0"},
        RawCase{"negative zero", -0.0, "0"},
        RawCase{"integer", 100, "100"},
        RawCase{"negative decimal", -2.5, "-2.5"},
        RawCase{"fifteen digits of a third", 1.0 / 3, "0.333333333333333"},
        RawCase{"binary noise rounds away", 0.049999999999999996, "0.05"},
        RawCase{"smallest plain fraction", 0.0001, "0.0001"},
        RawCase{"small values take an exponent", 1e-05, "1E-05"},
        RawCase{"largest plain integer", 999999999999999, "999999999999999"},
        RawCase{"large values take an exponent", 1e15, "1E+15"},
        RawCase{"exponent with a fraction", 1.5e20, "1.5E+20"},
        RawCase{"rounded to fifteen digits", 123456789012345678.0, "1.23456789012346E+17"},
        RawCase{"three-digit exponent", 1e100, "1E+100"},
        RawCase{"largest double stays in range", std::numeric_limits<double>::max(),
                "1.79769313486231E+308"},
        RawCase{"smallest subnormal", std::numeric_limits<double>::denorm_min(),
                "4.94065645841247E-324"}),
    NameRowsByWhy());

// The 15-significant-digit rounding of x, through the C library rather than
// the code under test.
double FifteenDigitReference(double x) {
    // "%.14e" writes one digit before the point and fourteen after, fifteen significant digits in
    // all; 1.0/3 gives "3.33333333333333e-01", which strtod reads back as the nearest double.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    return std::strtod(buffer, nullptr);
}

TEST(RawTextOfTest, ReadsBackAsTheValueToFifteenDigits) {
    // A fixed seed makes every run draw the same values, so a failure repeats.
    std::mt19937_64 random(20261213);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random 64-bit patterns taken as doubles spread over every exponent, subnormals included;
        // NaN and infinity patterns are skipped.
        const std::uint64_t bits = random();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        const double expected = FifteenDigitReference(x);
        if (std::isinf(expected)) continue;  // the top of the range, checked below
        ASSERT_EQ(ValueOf(RawTextOf(x)), expected) << RawTextOf(x);
        ++checked;
    }
    // Only patterns whose exponent bits are all ones, about 1 in 2048, or those whose rounding
    // overflows are skipped; the bar fails if skipping swallows the test.
    EXPECT_GT(checked, 190000);
}

TEST(RawTextOfTest, TopOfTheRangeReadsBackFinite) {
    const double max = std::numeric_limits<double>::max();
    // These lie where rounding to fifteen digits would pass the largest double; the table shows
    // the maximum written as "1.79769313486231E+308", so its text must read back finite.
    for (double x : {max, -max, std::nextafter(max, 0.0), 1.797693134862315e308}) {
        const double back = ValueOf(RawTextOf(x));
        EXPECT_TRUE(std::isfinite(back)) << RawTextOf(x);
        // The written text keeps fifteen digits, so the read-back ratio stays within 1e-14 of 1.
        EXPECT_NEAR(back / x, 1.0, 1e-14);
    }
}

TEST(RoundedTest, KeepsFifteenSignificantDigits) {
    // Rounded gives the double that the fifteen-digit text reads as: 1/3 becomes
    // 0.333333333333333, and -2/3 rounds up in magnitude to -0.666666666666667.
    EXPECT_EQ(Rounded(1.0 / 3), 0.333333333333333);
    EXPECT_EQ(Rounded(0.049999999999999996), 0.05);
    EXPECT_EQ(Rounded(-2.0 / 3), -0.666666666666667);
}

TEST(RoundedTest, ZeroOfEitherSignIsPlainZero) {
    // A zero of either sign is written "0", so it reads back as +0.
    EXPECT_FALSE(std::signbit(Rounded(-0.0)));
    // Both calls must yield +0.
    EXPECT_FALSE(std::signbit(Rounded(0.0)));
}

TEST(RoundedTest, PassesNonFiniteValuesThrough) {
    // Infinities come back unchanged, and NaN stays NaN, checked with isnan because NaN never
    // compares equal.
    EXPECT_EQ(Rounded(kInfinity), kInfinity);
    EXPECT_EQ(Rounded(-kInfinity), -kInfinity);
    EXPECT_TRUE(std::isnan(Rounded(std::nan(""))));
}

}  // namespace
}  // namespace elcalc
