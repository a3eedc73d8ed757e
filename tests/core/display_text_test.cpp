/*
 * Checks through a parameterised table that ResultText writes a number by each named display
 * pattern: thousands grouping, fixed or optional decimals, a K or M suffix, halves rounded away
 * from zero on fifteen significant digits, and no sign on a value that rounds to zero.
 * DisplayPattern::Named turns a pattern's text into a pattern. The second test holds that exactly
 * five texts name a pattern and that each pattern gives back its own text. NameRowsByWhy supplies
 * gtest's generator for the names of the instantiated rows.
 */
#include "numeric/display_text.h"

#include <gtest/gtest.h>

#include "row_name.h"

#include <string>

namespace elcalc {
namespace {

// One row of the table. why is streamed when the row fails, number goes through the pattern named
// by pattern, and text is the exact string expected.
struct DisplayCase {
    const char* why;
    double number;
    const char* pattern;
    std::string text;
};

class ResultTextTest : public testing::TestWithParam<DisplayCase> {};

// The pattern's name must resolve before ResultText runs. ASSERT ends the row, so *pattern is
// never read from an empty optional.
TEST_P(ResultTextTest, WritesThePattern) {
    const DisplayCase& c = GetParam();
    const auto pattern = DisplayPattern::Named(c.pattern);
    ASSERT_TRUE(pattern.has_value()) << c.pattern;
    EXPECT_EQ(ResultText(c.number, *pattern), c.text) << c.why;
}

// Worked rows: 0.5 / 0.03 is 16.666…, which three decimals round to 16.667. 999.995 rounds up past
// 999.99 to 1000.00 and so gains a separator, giving 1,000.00.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultTextTest,
    testing::Values(
        DisplayCase{"three decimals", 0.5 / 0.03, "###,##0.000", "16.667"},
        DisplayCase{"grouped millions", 1234567.891, "###,##0.00", "1,234,567.89"},
        DisplayCase{"thousand is grouped", 1000, "###,##0.00", "1,000.00"},
        DisplayCase{"hundreds are not", 100, "###,##0.00", "100.00"},
        DisplayCase{"six digits, one separator", 100000, "###,##0.00", "100,000.00"},
        DisplayCase{"large values keep every digit", 1e20, "###,##0.00",
                    "100,000,000,000,000,000,000.00"},
        DisplayCase{"padded decimals", 123, "###,##0.000", "123.000"},
        DisplayCase{"below one shows a zero", 0.5, "###,##0.00M", "0.50M"},
        DisplayCase{"K suffix", 15.915964, "###,##0.00K", "15.92K"},
        DisplayCase{"zero", 0, "###,##0.00", "0.00"},
        DisplayCase{"negative zero has no sign", -0.0, "###,##0.00", "0.00"},
        DisplayCase{"negative that rounds to zero has no sign", -0.001, "###,##0.00", "0.00"},
        DisplayCase{"negative", -1234.5, "###,##0.00", "-1,234.50"},
        DisplayCase{"half rounds away from zero", 2.675, "###,##0.00", "2.68"},
        DisplayCase{"negative half rounds away from zero", -2.675, "###,##0.00", "-2.68"},
        DisplayCase{"half judged on fifteen digits", 1.005, "###,##0.00", "1.01"},
        DisplayCase{"rounding carries into a new group", 999.995, "###,##0.00", "1,000.00"},
        DisplayCase{"trailing zeros dropped", 0.05, "###,##0.#######", "0.05"},
        DisplayCase{"no decimals left drops the point", 5, "###,##0.#######", "5"},
        DisplayCase{"seven decimals", 0.0000001, "###,##0.#######", "0.0000001"},
        DisplayCase{"below the seventh decimal", 1e-8, "###,##0.#######", "0"},
        DisplayCase{"half of the seventh decimal rounds up", 5e-8, "###,##0.#######", "0.0000001"},
        DisplayCase{"binary noise rounds through fifteen digits", 0.049999999999999996,
                    "###,##0.#######", "0.05"},
        DisplayCase{"tiny values", 4.9e-324, "###,##0.000", "0.000"}),
    NameRowsByWhy());

// Named accepts only these texts. A lower-case k, a trailing space, a single decimal, a missing
// group part and the empty text each give an empty optional.
TEST(DisplayPatternTest, OnlyTheFivePatternsExist) {
    for (const char* known :
         {"###,##0.00", "###,##0.000", "###,##0.#######", "###,##0.00K", "###,##0.00M"}) {
        ASSERT_TRUE(DisplayPattern::Named(known).has_value()) << known;
        EXPECT_EQ(DisplayPattern::Named(known)->Text(), known);
    }
    for (const char* unknown : {"", "###,##0.0", "0.00", "###,##0.00k", "###,##0.00 "}) {
        EXPECT_FALSE(DisplayPattern::Named(unknown).has_value()) << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace elcalc
