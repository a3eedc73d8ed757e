/*
 * Tests three formatters. ToldValueText writes a value to three significant digits with a prefix
 * chosen from rungs that depend on the unit, switches to a power-of-ten form outside them, and
 * tells nothing for zero or non-finite values. SaysAsMuchAs compares a shown number with the value
 * it stands for, and ShortestDecimalText writes the fewest digits of a double.
 */
#include "numeric/told_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "row_name.h"

namespace elcalc {
namespace {

// One row: a label, the value and unit passed in, and the exact text expected.
struct TextCase {
    const char* why;
    double value;
    const char* unit;
    const char* text;  // nullptr: nothing is told
};

class ToldValueTest : public testing::TestWithParam<TextCase> {};

TEST_P(ToldValueTest, ThreeDigitsInTheirRung) {
    const TextCase& c = GetParam();
    const auto text = ToldValueText(c.value, c.unit);
    if (!c.text) {
        EXPECT_FALSE(text) << c.why;
        return;
    }
    ASSERT_TRUE(text) << c.why;
    EXPECT_EQ(*text, c.text) << c.why;
}

// 999.6 Hz rounds to 1000 at three digits, so it moves up a rung to 1.00 KHz. Below the lowest
// rung, the text keeps that rung down to a thousandth of it, as in 1e-15 F written 0.00100 pF;
// further down, it uses a power of ten on that rung. Rungs depend on the unit: 15000 Hz gets a
// prefix, but 12000 V and 5000 s go to the power form. Plain numbers stay decimal from 0.000667 up
// to 123000.
INSTANTIATE_TEST_SUITE_P(
    Table, ToldValueTest,
    testing::Values(TextCase{"hertz as they are", 150, "Hz", "150 Hz"},
                    TextCase{"thousands of hertz", 15000, "Hz", "15.0 KHz"},
                    TextCase{"rounding up into the next rung", 999.6, "Hz", "1.00 KHz"},
                    TextCase{"half a unit of the third digit rounds away from zero", 1.235, "V", "1.24 V"},
                    TextCase{"milliseconds", 0.0326, "s", "32.6 毫秒"},
                    TextCase{"a tenth of a second in milliseconds", 0.108, "s", "108 毫秒"},
                    TextCase{"picowatts", 4.53e-11, "W", "45.3 pW"},
                    TextCase{"nanofarads", 4.69997e-9, "F", "4.70 nF"},
                    TextCase{"below the lowest rung down to a thousandth of it", 1.59e-13, "F", "0.159 pF"},
                    TextCase{"a thousandth of the lowest rung", 1e-15, "F", "0.00100 pF"},
                    TextCase{"further below, a power of ten", 1.59e-16, "F", "1.59×10⁻⁴ pF"},
                    TextCase{"above the highest rung, a power of ten", 12000, "V", "1.20×10⁴ V"},
                    TextCase{"seconds above a thousand", 5000, "s", "5.00×10³ 秒"},
                    TextCase{"megohms", 2.2e6, "Ω", "2.20 MΩ"},
                    TextCase{"microohms", 3.3e-6, "Ω", "3.30 uΩ"},
                    TextCase{"a plain number", 1.732, "", "1.73"},
                    TextCase{"a plain number of ten thousandths", 0.000666666, "", "0.000667"},
                    TextCase{"a plain number below that", 0.0000123, "", "1.23×10⁻⁵"},
                    TextCase{"a large plain number", 123456, "", "123000"},
                    TextCase{"a plain number of millions", 99999000, "", "1.00×10⁸"},
                    TextCase{"a negative value", -0.0326, "s", "-32.6 毫秒"},
                    TextCase{"the largest double", std::numeric_limits<double>::max(), "W", "1.80×10³⁰⁸ W"},
                    TextCase{"the least subnormal", std::numeric_limits<double>::denorm_min(), "A",
                             "4.94×10⁻³¹⁵ nA"},
                    TextCase{"an exact zero tells nothing", 0, "A", nullptr},
                    TextCase{"infinity tells nothing", std::numeric_limits<double>::infinity(), "Hz", nullptr},
                    TextCase{"nan tells nothing", std::numeric_limits<double>::quiet_NaN(), "", nullptr}),
    NameRowsByWhy());

// In these rows, the first number passes when it equals the second or carries at least three
// significant digits. 12.35 has four, so it passes although it rounds to 12.4 and 12.3496 rounds
// to 12.3; 0.43 has two and fails.
TEST(ToldValueTest, ATextSaysAsMuchAsThreeDigits) {
    EXPECT_TRUE(SaysAsMuchAs(65.8, 65.8));
    EXPECT_TRUE(SaysAsMuchAs(0.05, 0.05));
    EXPECT_TRUE(SaysAsMuchAs(15920, 15915.96));  // "15.92K" says more
    EXPECT_TRUE(SaysAsMuchAs(12.35, 12.3496));   // more, though the two round apart
    EXPECT_FALSE(SaysAsMuchAs(0.005, 0.00469997));
    EXPECT_FALSE(SaysAsMuchAs(0, 1e-8));
    EXPECT_FALSE(SaysAsMuchAs(0.43, 0.4321));  // two digits
    EXPECT_TRUE(SaysAsMuchAs(0, 0));
}

// Ordinary magnitudes print as plain decimals such as 0.0047 and 4700, while 1.5e-20 and 1e300 use
// the power-of-ten form.
TEST(ToldValueTest, ShortestDecimalReadsBackExactly) {
    EXPECT_EQ(ShortestDecimalText(0.1), "0.1");
    EXPECT_EQ(ShortestDecimalText(4.7), "4.7");
    EXPECT_EQ(ShortestDecimalText(0.0047), "0.0047");
    EXPECT_EQ(ShortestDecimalText(4700), "4700");
    EXPECT_EQ(ShortestDecimalText(-2.5), "-2.5");
    EXPECT_EQ(ShortestDecimalText(1.5e-20), "1.5×10⁻²⁰");
    EXPECT_EQ(ShortestDecimalText(1e300), "1×10³⁰⁰");
}

}  // namespace
}  // namespace elcalc
