#include "numeric/quantity_text.h"

#include <gtest/gtest.h>

#include "row_name.h"

#include <string>

namespace elcalc {
namespace {

struct QuantityCase {
    const char* why;
    FieldUnit unit;
    std::string text;
    double value;
};

class QuantityOfTest : public testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityOfTest, ReadsTheFieldsOwnUnit) {
    const QuantityCase& c = GetParam();
    EXPECT_DOUBLE_EQ(QuantityOf(c.text, c.unit), c.value) << c.why << ": \"" << c.text << '"';
}

constexpr FieldUnit kKiloOhm = FieldUnit::KiloOhm;
constexpr FieldUnit kOhm = FieldUnit::Ohm;
constexpr FieldUnit kMicroFarad = FieldUnit::MicroFarad;
constexpr FieldUnit kKiloHertz = FieldUnit::KiloHertz;

INSTANTIATE_TEST_SUITE_P(
    Notation, QuantityOfTest,
    testing::Values(
        // R, in KΩ
        QuantityCase{"resistor marking", kKiloOhm, "4k7", 4.7},
        QuantityCase{"ohms by R", kKiloOhm, "470R", 0.47},
        QuantityCase{"megohms", kKiloOhm, "1M", 1000},
        QuantityCase{"the field's own prefix", kKiloOhm, "10K", 10},
        QuantityCase{"ohms in place of the point", kKiloOhm, "4R7", 0.0047},
        QuantityCase{"ohms below one", kKiloOhm, "R47", 0.00047},
        QuantityCase{"megohm marking", kKiloOhm, "2M2", 2200},
        QuantityCase{"milli is never mega", kKiloOhm, "1m", 0.000001},
        QuantityCase{"the ohm sign", kKiloOhm, "4.7kΩ", 4.7},
        QuantityCase{"the ohm sign's other code", kKiloOhm, "4.7k\u2126", 4.7},
        QuantityCase{"ohm spelt out in capitals", kKiloOhm, "100 OHM", 0.1},
        QuantityCase{"blanks around the prefix", kKiloOhm, " 4.7 k Ω ", 4.7},
        QuantityCase{"a grouped number takes a prefix", kKiloOhm, "1,500k", 1500},
        QuantityCase{"a sign before a prefixed number", kKiloOhm, "-4.7k", -4.7},
        // C and C1, in uF
        QuantityCase{"microfarad marking", kMicroFarad, "4u7", 4.7},
        QuantityCase{"nanofarads", kMicroFarad, "100n", 0.1},
        QuantityCase{"nanofarads with the unit", kMicroFarad, "100 nF", 0.1},
        QuantityCase{"picofarads", kMicroFarad, "22p", 0.000022},
        QuantityCase{"the micro sign", kMicroFarad, "4.7µF", 4.7},
        QuantityCase{"the Greek mu", kMicroFarad, "4.7μ", 4.7},
        QuantityCase{"capital U", kMicroFarad, "4.7U", 4.7},
        QuantityCase{"the field's own unit in words", kMicroFarad, "4.7uF", 4.7},
        QuantityCase{"millifarads", kMicroFarad, "1m", 1000},
        QuantityCase{"farads", kMicroFarad, "1F", 1000000},
        QuantityCase{"farads in lower case", kMicroFarad, "2 f", 2000000},
        QuantityCase{"nanofarad marking", kMicroFarad, "6n8", 0.0068},
        // F, in KHz
        QuantityCase{"hertz", kKiloHertz, "50Hz", 0.05},
        QuantityCase{"megahertz", kKiloHertz, "1MHz", 1000},
        QuantityCase{"hertz in capitals", kKiloHertz, "50 HZ", 0.05},
        QuantityCase{"kilohertz marking", kKiloHertz, "1k5", 1.5},
        QuantityCase{"a unit after an exponent", kKiloHertz, "1e3Hz", 1},
        // X, in Ω
        QuantityCase{"kilohms of reactance", kOhm, "4k7", 4700},
        QuantityCase{"megohms of reactance", kOhm, "1M", 1000000},
        QuantityCase{"ohms by R in the ohm field", kOhm, "4R7", 4.7}),
    NameRowsByWhy());

// What the notation does not cover reads exactly as a plain field reads it.
INSTANTIATE_TEST_SUITE_P(
    AsBefore, QuantityOfTest,
    testing::Values(
        QuantityCase{"a plain number", kKiloHertz, "50", 50},
        QuantityCase{"an exponent", kKiloOhm, "1e3", 1000},
        QuantityCase{"a prefix after an exponent", kKiloOhm, "1e3k", 1000},
        QuantityCase{"the program's own grouped output", kOhm, "1,128.00", 1128},
        QuantityCase{"a decimal comma", kMicroFarad, "0,047u", 0},
        QuantityCase{"a digit after a prefixed decimal", kKiloOhm, "4.7k7", 4.7},
        QuantityCase{"another field's unit", kKiloOhm, "4.7 uF", 4.7},
        QuantityCase{"a unit that is not the field's", kKiloHertz, "50H", 50},
        QuantityCase{"text after the unit", kMicroFarad, "100nF x", 100},
        QuantityCase{"R outside the ohm fields", kMicroFarad, "4R7", 4},
        QuantityCase{"a blank inside a marking", kKiloOhm, "4 k7", 4},
        QuantityCase{"a sign before a marking", kKiloOhm, "-4k7", -4},
        QuantityCase{"a prefix alone", kKiloOhm, "k", 0},
        QuantityCase{"empty", kKiloOhm, "", 0},
        QuantityCase{"letters", kMicroFarad, "abc", 0},
        QuantityCase{"a full-width question mark", kOhm, "？", 0},
        QuantityCase{"femto is no prefix here", kMicroFarad, "5fF", 5}),
    NameRowsByWhy());

}  // namespace
}  // namespace elcalc
