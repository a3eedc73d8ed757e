/*
 * Checks how a field's text becomes a number in that field's own unit through QuantityOf and
 * ReadQuantity, which must agree on every row. Three tables cover three kinds of text. The first
 * is engineering notation with prefixes, unit words, and R or a prefix letter as the decimal
 * point. The second is text as an input method, a paste or a shifted key brings it, with
 * full-width forms and Unicode blanks. The third is text outside the notation, which must read as
 * a plain number would. A last table checks ReadQuantity's plain flag.
 */
#include "numeric/quantity_text.h"

#include <gtest/gtest.h>

#include "row_name.h"

#include <string>
#include <vector>

namespace elcalc {
namespace {

// One row: the unit of the field being read, its text, and the value expected in that unit, so 4k7
// reads 4.7 in a KΩ field but 4700 in an Ω field.
struct QuantityCase {
    const char* why;
    FieldUnit unit;
    std::string text;
    double value;
};

class QuantityOfTest : public testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityOfTest, ReadsTheFieldsOwnUnit) {
    const QuantityCase& c = GetParam();
    // QuantityOf and ReadQuantity's value share one expectation, so the two ways in cannot drift
    // apart.
    EXPECT_DOUBLE_EQ(QuantityOf(c.text, c.unit), c.value) << c.why << ": \"" << c.text << '"';
    // Outside the notation a text reads as its leading plain number: 4R7 in a uF field gives 4 and
    // -4k7 gives -4. +4k7 and -4.7k are read as notation, and text without a leading number, such
    // as C=100n, gives 0.
    EXPECT_DOUBLE_EQ(ReadQuantity(c.text, c.unit).value, c.value) << c.why << ": \"" << c.text << '"';
}

// Short names for the four field units the tables read in.
constexpr FieldUnit kKiloOhm = FieldUnit::KiloOhm;
constexpr FieldUnit kOhm = FieldUnit::Ohm;
constexpr FieldUnit kMicroFarad = FieldUnit::MicroFarad;
constexpr FieldUnit kKiloHertz = FieldUnit::KiloHertz;

// Values land in the field's unit: 470R in a KΩ field is 470 Ω = 0.47 KΩ, 22p in a uF field is
// 0.000022, and 50Hz in a KHz field is 0.05. Lower-case m is milli and capital M mega, so 1m is
// 1000 uF but a millionth of a KΩ.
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

// What a Chinese input method, a pasted text or a shifted key brings reads as
// the letters it looks like: a misreading here is 1000x or more.
INSTANTIATE_TEST_SUITE_P(
    AsTyped, QuantityOfTest,
    testing::Values(
        // C and C1, in uF
        QuantityCase{"an ideographic space before the unit", kMicroFarad, "100\u3000nF", 0.1},
        QuantityCase{"a no-break space before the unit", kMicroFarad, "100\u00A0nF", 0.1},
        QuantityCase{"a full-width n", kMicroFarad, "100\uFF4E", 0.1},
        QuantityCase{"capital P for pico", kMicroFarad, "100PF", 0.0001},
        QuantityCase{"capital N for nano", kMicroFarad, "10NF", 0.01},
        QuantityCase{"full-width digits", kMicroFarad, "\uFF11\uFF10\uFF10", 100},
        QuantityCase{"full-width digits, prefix and unit", kMicroFarad, "\uFF14\uFF17\uFF0E\uFF15\uFF4E\uFF26", 0.0475},
        QuantityCase{"the two-byte micro sign as the point", kMicroFarad, "4\u00B57", 4.7},
        QuantityCase{"the Greek mu as the point", kMicroFarad, "2\u03BC2", 2.2},
        QuantityCase{"a tab and a newline around", kMicroFarad, "\t100n\n", 0.1},
        QuantityCase{"capital M is still mega", kMicroFarad, "1M", 1e12},
        QuantityCase{"giga in farads", kMicroFarad, "1G", 1e15},
        // R, in KΩ
        QuantityCase{"a full-width k as the point", kKiloOhm, "4\uFF4B7", 4.7},
        QuantityCase{"a full-width point", kKiloOhm, "4\uFF0E7k", 4.7},
        QuantityCase{"a leading plus before a marking", kKiloOhm, "+4k7", 4.7},
        QuantityCase{"a full-width plus before a marking", kKiloOhm, "\uFF0B4k7", 4.7},
        QuantityCase{"a leading plus before R", kKiloOhm, "+R47", 0.00047},
        QuantityCase{"a leading plus before a prefix", kKiloOhm, "+4.7k", 4.7},
        QuantityCase{"ohms in the plural", kKiloOhm, "4700ohms", 4.7},
        QuantityCase{"OHMS in capitals after a prefix", kKiloOhm, "4.7k OHMS", 4.7},
        QuantityCase{"a lower-case r as the point", kKiloOhm, "4r7", 0.0047},
        QuantityCase{"a lower-case r after the number", kKiloOhm, "470r", 0.47},
        QuantityCase{"gigohms are not teraohms", kKiloOhm, "1G", 1e6},
        QuantityCase{"a thin space in a number read as a blank", kKiloOhm, "1\u2009000", 1000},
        // F, in KHz
        QuantityCase{"full-width hertz", kKiloHertz, "50\uFF28\uFF5A", 0.05},
        QuantityCase{"gigahertz", kKiloHertz, "1GHz", 1e6},
        // X, in Ω
        QuantityCase{"a lower-case r in the reactance", kOhm, "4r7", 4.7},
        QuantityCase{"gigohms of reactance", kOhm, "2.2G", 2.2e9}),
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
        QuantityCase{"femto is no prefix here", kMicroFarad, "5fF", 5},
        QuantityCase{"an ideographic space inside a marking", kKiloOhm, "4\u3000k7", 4},
        QuantityCase{"a number after text", kMicroFarad, "C=100n", 0}),
    NameRowsByWhy());

// Every space separator Unicode knows, and the ASCII ones, is a blank.
TEST(QuantityOf, ReadsEveryUnicodeSpaceAsABlank) {
    // U+2000 to U+200A are the whole run of typographic spaces. The rest are the no-break, ogham,
    // narrow no-break, medium mathematical and ideographic spaces, with the ASCII space, tab and
    // newline.
    const std::vector<std::string> blanks{
        " ", "\t", "\n", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005",
        "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};
    for (const std::string& blank : blanks) {
        // Each blank goes at both ends, between the number and the prefix, and between the prefix
        // and the unit, and 100 nF must still read 0.1 uF.
        const std::string text = blank + "100" + blank + "n" + blank + "F" + blank;
        EXPECT_DOUBLE_EQ(QuantityOf(text, FieldUnit::MicroFarad), 0.1) << '"' << text << '"';
    }
}

// One row of the plainness table: the expected value and whether ReadQuantity should call the text
// a plain number.
struct ReadingCase {
    const char* why;
    FieldUnit unit;
    std::string text;
    double value;
    bool plain;
};

class ReadQuantityTest : public testing::TestWithParam<ReadingCase> {};

// A plain number needs no word on how it was read; anything the design
// would not have read whole does.
TEST_P(ReadQuantityTest, TellsWhetherTheTextWasAPlainNumber) {
    const ReadingCase& c = GetParam();
    // One reading carries both the value and the flag, so each row checks them together.
    const QuantityReading reading = ReadQuantity(c.text, c.unit);
    EXPECT_DOUBLE_EQ(reading.value, c.value) << c.why << ": \"" << c.text << '"';
    EXPECT_EQ(reading.plain, c.plain) << c.why << ": \"" << c.text << '"';
}

// Plain covers ASCII blanks, a sign, an exponent, the program's own grouping, and empty or blank
// text, which reads 0 and is still plain. Full-width digits, ideographic spaces, a decimal comma,
// trailing letters and a lone sign are not plain, whether the value comes out right or as 0.
INSTANTIATE_TEST_SUITE_P(
    Plainness, ReadQuantityTest,
    testing::Values(
        ReadingCase{"a decimal", kKiloOhm, "4.7", 4.7, true},
        ReadingCase{"an exponent between blanks", kKiloOhm, " 1e3 ", 1000, true},
        ReadingCase{"a negative number", kMicroFarad, "-2", -2, true},
        ReadingCase{"a number and a tab", kKiloHertz, "0.05\t", 0.05, true},
        ReadingCase{"the program's own grouped output", kOhm, "1,128.00", 1128, true},
        ReadingCase{"a plus before a plain number", kKiloOhm, "+4.7", 4.7, true},
        ReadingCase{"empty", kKiloOhm, "", 0, true},
        ReadingCase{"blanks only", kMicroFarad, "  ", 0, true},
        ReadingCase{"a marking", kKiloOhm, "4k7", 4.7, false},
        ReadingCase{"a prefix and the unit", kMicroFarad, "100 nF", 0.1, false},
        ReadingCase{"the unit alone", kKiloOhm, "4700ohms", 4.7, false},
        ReadingCase{"letters after the number", kKiloOhm, "4.7abc", 4.7, false},
        ReadingCase{"full-width digits", kMicroFarad, "\uFF11\uFF10\uFF10", 100, false},
        ReadingCase{"a plus before a marking", kKiloOhm, "+4k7", 4.7, false},
        ReadingCase{"a number between ideographic spaces", kKiloOhm, "\u30004.7\u3000", 4.7, false},
        ReadingCase{"a decimal comma", kMicroFarad, "0,5", 0, false},
        ReadingCase{"letters only", kMicroFarad, "abc", 0, false},
        ReadingCase{"a sign alone", kKiloOhm, "-", 0, false}),
    NameRowsByWhy());

}  // namespace
}  // namespace elcalc
