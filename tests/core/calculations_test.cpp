/*
 * Drives every catalogued calculation by its name with one text per field it reads, and compares
 * the whole ordered list of effects it returns (message boxes and field texts) with the expected
 * list. Each parameter row is a CalcCase. Expected texts are built by Set, which finds the field
 * by its spelling, and shared messages are built by Msg. Further tests cover ScaleFrequency on the
 * hidden frequency holder, the unrounded number a result carries beside its text, and the
 * catalog's list of calculations with the fields each reads, in order.
 */
#include <gtest/gtest.h>

#include "row_name.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/names.h"
#include "calc/resonance.h"

namespace elcalc {

// GoogleTest finds a PrintTo overload through argument-dependent lookup in the type's own
// namespace, so this sits in elcalc rather than the anonymous namespace. Failure messages then
// show effects readably instead of as raw bytes. Any effect that is not a ShowMessage is printed
// as a SetFieldText.
void PrintTo(const CalcEffect& effect, std::ostream* out) {
    if (const auto* m = std::get_if<ShowMessage>(&effect)) {
        *out << "ShowMessage(\"" << m->prompt << "\", " << NameOf(m->icon) << ", \"" << m->title << "\")";
    } else {
        const auto& s = std::get<SetFieldText>(effect);
        *out << "SetFieldText(" << s.field.Spelling() << ", \"" << s.text << "\")";
    }
}

namespace {

using Icon = MessageIcon;

// Takes prompt, icon and title in that order, so the rows read in the same order as the message
// box's fields.
CalcEffect Msg(std::string prompt, MessageIcon icon, std::string title) {
    return ShowMessage{std::move(prompt), icon, std::move(title)};
}
// The program's field of that spelling. The rows are made before any test
// runs, so a spelling that is no field's stops the program there.
FieldName FieldSpelt(std::string_view spelling) {
    // Spellings are compared exactly, including the Chinese and parenthesised ones such as "R并" or
    // "Label1(13)". The first field that matches is returned.
    for (const FieldName field : kFieldNames) {
        if (field.Spelling() == spelling) return field;
    }
    // A string_view need not end in a null character, so the "%.*s" format bounds the print by its
    // size.
    std::fprintf(stderr, "no field is spelt %.*s\n", static_cast<int>(spelling.size()), spelling.data());
    std::abort();
}

// The expected field text of a row: the field named by its spelling, and the exact text the
// calculation must write there.
CalcEffect Set(std::string_view field, std::string text) { return SetFieldText{FieldSpelt(field), std::move(text)}; }

// The message expected whenever an input or a result lies beyond the double range, for example
// Icmax 1e300 over Ib 1e-300.
const CalcEffect kOutOfRange = Msg("数值超出范围，无法计算！", Icon::Exclamation, "提示");

// why names and describes the row. calculation is looked up by CalculationNamed. texts must be
// given in the order of that calculation's reads and match their count. expected is the full
// outcome, every effect in order.
struct CalcCase {
    const char* why;
    const char* calculation;
    std::vector<std::string> texts;
    CalcOutcome expected;
};

// Shows a row as "calculation: why" in failure output instead of dumping the struct's bytes.
void PrintTo(const CalcCase& c, std::ostream* out) { *out << c.calculation << ": " << c.why; }

// Joins the calculation name to the row name made from why. Several calculations in one suite
// share a why: "worked example" appears three times under Parallel, and GoogleTest needs names
// that are unique within an instantiation.
struct NameCalcRows {
    std::string operator()(const testing::TestParamInfo<CalcCase>& info) const {
        return std::string(info.param.calculation) + "_" + RowName(info.param.why);
    }
};

class CalculationTest : public testing::TestWithParam<CalcCase> {};

// The two ASSERTs stop the row before run is called. A misspelt calculation name, or a row whose
// text count does not match the reads, fails outright rather than feeding texts to the wrong
// fields.
TEST_P(CalculationTest, GivesItsEffectsInOrder) {
    const CalcCase& c = GetParam();
    const Calculation* calculation = CalculationNamed(c.calculation);
    ASSERT_NE(calculation, nullptr);
    ASSERT_EQ(calculation->reads.size(), c.texts.size());
    // run takes string_views. These point into c.texts, which outlives the call.
    const std::vector<std::string_view> texts(c.texts.begin(), c.texts.end());
    // The whole outcome is compared, so an extra, missing or reordered effect fails. For example,
    // CalcParallelR1 with a zero R2 must ask, then write R1, then warn.
    EXPECT_EQ(calculation->run(texts), c.expected);
}

// β is shown with three decimals and thousands groups: 1000 over 0.001 gives "1,000,000.000". An
// empty Ib reads as 0 and so meets the Ib message. Icmax is checked first, so the row with a zero
// Icmax never reaches Ib.
INSTANTIATE_TEST_SUITE_P(
    Transistor, CalculationTest,
    testing::Values(
        CalcCase{"worked example", "CalcBeta", {"0.5", "0.03"}, {Set("β", "16.667")}},
        CalcCase{"window example", "CalcBeta", {"2", "0.04"}, {Set("β", "50.000")}},
        CalcCase{"a third", "CalcBeta", {"1", "3"}, {Set("β", "0.333")}},
        CalcCase{"grouped result", "CalcBeta", {"1000", "0.001"}, {Set("β", "1,000,000.000")}},
        CalcCase{"Icmax checked before Ib", "CalcBeta", {"0", ""},
                 {Msg("请在Icmax输入一个大于0的数字！", Icon::Information, "提示")}},
        CalcCase{"empty Ib reads as 0", "CalcBeta", {"0.5", ""},
                 {Msg("请在Ib处输入一个大于0的数字！", Icon::Information, "提示")}},
        CalcCase{"gain beyond the double range", "CalcBeta", {"1e300", "1e-300"}, {kOutOfRange}}),
    NameCalcRows());

// Resistances are shown with two decimals and groups. Grouped inputs such as "3,000.00" read back
// whole, since the thousands comma sits where the display pattern puts it. In the 7754220200 row
// the product exceeds fifteen digits and is rounded before the division, which the expected last
// digits depend on. CalcParallelR2 makes no positivity check, so R并 of 0 writes "0.00".
// CalcParallelR1 re-reads its own result and warns when it is wrong.
INSTANTIATE_TEST_SUITE_P(
    Parallel, CalculationTest,
    testing::Values(
        CalcCase{"worked example", "CalcParallel", {"10", "10"}, {Set("R并", "5.00")}},
        CalcCase{"hundreds", "CalcParallel", {"1000", "1000"}, {Set("R并", "500.00")}},
        CalcCase{"grouped result", "CalcParallel", {"3000", "3000"}, {Set("R并", "1,500.00")}},
        CalcCase{"grouped inputs read back whole", "CalcParallel", {"3,000.00", "3,000.00"},
                 {Set("R并", "1,500.00")}},
        CalcCase{"R1 checked before R2", "CalcParallel", {"0", "0"},
                 {Msg("R1输入错误，R1不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"empty R2", "CalcParallel", {"10", ""},
                 {Msg("R2输入错误，R2不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"product beyond the double range", "CalcParallel", {"1e200", "1e200"}, {kOutOfRange}},
        CalcCase{"product rounded to fifteen digits before the division", "CalcParallel",
                 {"7754220200", "538361478000"}, {Set("R并", "7,644,119,115.00")}},
        CalcCase{"worked example", "CalcParallelR2", {"10", "5"}, {Set("R2", "10.00")}},
        CalcCase{"R并 equal to R1", "CalcParallelR2", {"5", "5"},
                 {Msg("错误！R并不能大于或等于R1", Icon::Critical, "错误！")}},
        CalcCase{"no positivity check", "CalcParallelR2", {"10", "0"}, {Set("R2", "0.00")}},
        CalcCase{"worked example", "CalcParallelR1", {"10", "5"}, {Set("R1", "10.00")}},
        CalcCase{"R并 equal to R2", "CalcParallelR1", {"10", "10"},
                 {Msg("错误！R并不能大于或等于R2", Icon::Critical, "错误！")}},
        CalcCase{"zero R2 is questioned, written, then warned about", "CalcParallelR1", {"0", "5"},
                 {Msg("你确定R2为零吗？", Icon::Question, "提问！"), Set("R1", "0.00"),
                  Msg("R2或R并的值输入错误", Icon::Exclamation, "警告！")}},
        CalcCase{"zero R2 and zero R并 write nothing", "CalcParallelR1", {"", "0"},
                 {Msg("你确定R2为零吗？", Icon::Question, "提问！"),
                  Msg("R2或R并的值输入错误", Icon::Exclamation, "警告！")}},
        CalcCase{"post-check catches a negative result", "CalcParallelR1", {"10", "-5"},
                 {Set("R1", "-3.33"), Msg("R2或R并的值输入错误", Icon::Exclamation, "警告！")}},
        CalcCase{"post-check reads a grouped result whole", "CalcParallelR1", {"2000", "1000"},
                 {Set("R1", "2,000.00")}},
        CalcCase{"result beyond the double range", "CalcParallelR1", {"1e300", "1e299"}, {kOutOfRange}},
        CalcCase{"zero R2 with an infinite R并", "CalcParallelR1", {"0", "1e400"},
                 {Msg("你确定R2为零吗？", Icon::Question, "提问！"), kOutOfRange}}),
    NameCalcRows());

// Text1 and Text2 are the R1 and R2 fields, as the catalog test lists them. Each calculation
// checks its inputs in a fixed order, and the rows pin that order. The Vin row reads "1,128.00"
// whole: 6 × (1128 + 47) / 47 = 6 × 1175 / 47 = 150. Vin -0.001 over equal resistors gives
// -0.0005, shown as "0.00" with no sign.
INSTANTIATE_TEST_SUITE_P(
    Divider, CalculationTest,
    testing::Values(
        CalcCase{"worked example", "CalcDividerVout", {"12", "47", "47"}, {Set("Vout", "6.00")}},
        CalcCase{"only exactly zero Vin is refused", "CalcDividerVout", {"-1", "47", "47"},
                 {Set("Vout", "-0.50")}},
        CalcCase{"a negative result that rounds to zero shows no sign", "CalcDividerVout", {"-0.001", "47", "47"},
                 {Set("Vout", "0.00")}},
        CalcCase{"Vin checked first", "CalcDividerVout", {"0", "0", "0"},
                 {Msg("没有输入哪来的输出？先指定一个输入吧。", Icon::Information, "提示")}},
        CalcCase{"shorted R1", "CalcDividerVout", {"12", "0", "0"},
                 {Msg("R1短路输出等于输入，请检查R1值是否输错！", Icon::Information, "提示")}},
        CalcCase{"shorted R2", "CalcDividerVout", {"12", "47", ""},
                 {Msg("错误！R2短路输出为零！请检查R2的值！", Icon::Critical, "错误！")}},

        CalcCase{"worked example", "CalcDividerVin", {"47", "47", "6"}, {Set("Vin", "12.00")}},
        CalcCase{"shorted R1: notice, then Vin equals Vout", "CalcDividerVin", {"0", "47", "6"},
                 {Msg("R1被短路，Vin等于Vout！", Icon::Information, "提示！"), Set("Vin", "6.00")}},
        CalcCase{"shorted R1 skips the Vout check", "CalcDividerVin", {"0", "47", "0"},
                 {Msg("R1被短路，Vin等于Vout！", Icon::Information, "提示！"), Set("Vin", "0.00")}},
        CalcCase{"shorted R1 and R2: notice, then the error", "CalcDividerVin", {"0", "0", "6"},
                 {Msg("R1被短路，Vin等于Vout！", Icon::Information, "提示！"),
                  Msg("错误！R2被短路！输出为零！无法计算！", Icon::Critical, "错误！")}},
        CalcCase{"shorted R2", "CalcDividerVin", {"47", "0", "6"},
                 {Msg("错误！R2被短路！输出为零！无法计算！", Icon::Critical, "错误！")}},
        CalcCase{"R2 checked before Vout", "CalcDividerVin", {"47", "0", "0"},
                 {Msg("错误！R2被短路！输出为零！无法计算！", Icon::Critical, "错误！")}},
        CalcCase{"no output", "CalcDividerVin", {"47", "47", "0"},
                 {Msg("没有输出就不用算了吧！", Icon::Exclamation, "商量一下")}},
        CalcCase{"grouped result read back whole", "CalcDividerVin", {"1,128.00", "47", "6"},
                 {Set("Vin", "150.00")}},

        CalcCase{"worked example", "CalcDividerR1", {"12", "6", "47"}, {Set("Text1", "47.00")}},
        CalcCase{"Vout checked first", "CalcDividerR1", {"0", "0", "0"},
                 {Msg("没有输出你让我算什么？", Icon::Question, "问题")}},
        CalcCase{"shorted R2", "CalcDividerR1", {"0", "6", "0"},
                 {Msg("R2短路，请修正！", Icon::Information, "提示！")}},
        CalcCase{"no input", "CalcDividerR1", {"0", "6", "47"},
                 {Msg("没有输入哪来的输出？", Icon::Critical, "错误！")}},
        CalcCase{"input below output", "CalcDividerR1", {"5", "6", "47"},
                 {Msg("此关系不成立！因为输入小于输出！", Icon::Critical, "错误！")}},
        CalcCase{"input equals output", "CalcDividerR1", {"6", "6", "47"},
                 {Msg("输出等于输入还用想吗？", Icon::Question, "问题")}},
        CalcCase{"result beyond the double range", "CalcDividerR1", {"1e308", "1e-300", "1e-10"},
                 {kOutOfRange}},

        CalcCase{"worked example", "CalcDividerR2", {"12", "6", "47"}, {Set("Text2", "47.00")}},
        CalcCase{"Vout checked first", "CalcDividerR2", {"0", "", "0"},
                 {Msg("没有输出你让我算什么？", Icon::Question, "问题")}},
        CalcCase{"shorted R1", "CalcDividerR2", {"0", "6", "0"},
                 {Msg("R1短路，请修正！", Icon::Information, "提示！")}},
        CalcCase{"no input", "CalcDividerR2", {"", "6", "47"},
                 {Msg("没有输入哪来的输出？", Icon::Critical, "错误！")}},
        CalcCase{"input below output", "CalcDividerR2", {"5", "6", "47"},
                 {Msg("此关系不成立！因为输入小于输出！", Icon::Critical, "错误！")}},
        CalcCase{"input equals output", "CalcDividerR2", {"6", "6", "47"},
                 {Msg("输出等于输入还用想吗？", Icon::Question, "问题")}}),
    NameCalcRows());

// The one message both resonance calculations give when inductance or capacitance reads as zero,
// is empty, or is negative.
const CalcEffect kNeedsPositiveLc = Msg("电感和电容都必须大于0！", Icon::Exclamation, "提示");

// A success writes two effects in order: the hidden holder (Label1(0) or Label1(13)) with the
// frequency in fifteen significant digits, then the display field ranged with a K or M suffix, so
// 15915.9637116027 shows as "15.92K". For the parallel RLC, too large a resistance means no
// oscillation, and a resistance of 1 with L and C of 1 gives exactly zero.
INSTANTIATE_TEST_SUITE_P(
    Resonance, CalculationTest,
    testing::Values(
        CalcCase{"worked example: holder first, then F", "CalcLcSeries", {"10", "10"},
                 {Set("Label1(0)", "15915.9637116027"), Set("F", "15.92K")}},
        CalcCase{"plain hertz", "CalcLcSeries", {"1000", "1000"},
                 {Set("Label1(0)", "159.159637116027"), Set("F", "159.16")}},
        CalcCase{"megahertz", "CalcLcSeries", {"0.1", "0.1"},
                 {Set("Label1(0)", "1591596.37116027"), Set("F", "1.59M")}},
        CalcCase{"hundreds of kilohertz", "CalcLcSeries", {"1", "1"},
                 {Set("Label1(0)", "159159.637116027"), Set("F", "159.16K")}},
        CalcCase{"zero inductance", "CalcLcSeries", {"0", "10"}, {kNeedsPositiveLc}},
        CalcCase{"empty capacitance", "CalcLcSeries", {"10", ""}, {kNeedsPositiveLc}},
        CalcCase{"frequency beyond the double range", "CalcLcSeries", {"1e-200", "1e-200"}, {kOutOfRange}},

        CalcCase{"worked example does not oscillate", "CalcRlcParallel", {"10", "10", "100"},
                 {Msg("电阻太大，电路不会振荡！", Icon::Exclamation, "提示")}},
        CalcCase{"no resistance is the LC frequency", "CalcRlcParallel", {"10", "10", "0"},
                 {Set("Label1(13)", "15915.9637116027"), Set("Hz", "15.92K")}},
        CalcCase{"light damping lowers the frequency", "CalcRlcParallel", {"10", "10", "0.1"},
                 {Set("Label1(13)", "15836.1839424895"), Set("Hz", "15.84K")}},
        CalcCase{"critical damping gives zero", "CalcRlcParallel", {"1", "1", "1"},
                 {Set("Label1(13)", "0"), Set("Hz", "0.00")}},
        CalcCase{"zero inductance", "CalcRlcParallel", {"", "10", "100"}, {kNeedsPositiveLc}},
        CalcCase{"zero capacitance", "CalcRlcParallel", {"10", "0", "100"}, {kNeedsPositiveLc}},
        CalcCase{"infinite resistance", "CalcRlcParallel", {"10", "10", "1e200"},
                 {Msg("电阻太大，电路不会振荡！", Icon::Exclamation, "提示")}},
        CalcCase{"infinite capacitance", "CalcRlcParallel", {"10", "1e400", "0"}, {kOutOfRange}}),
    NameCalcRows());

// The rows bear out T as R × C / 1000: 10 and 5 give 0.05. T is shown down to the seventh decimal,
// and anything below that shows as "0". Fields accept markings and units: "4k7" in the KΩ field
// reads 4.7, so 4.7 × 4.7 / 1000 gives 0.02209. "470 Ω" reads 0.47 and "100nF" reads 0.1, giving
// 0.000047. "50Hz" in the KHz field reads 0.05.
INSTANTIATE_TEST_SUITE_P(
    Capacitor, CalculationTest,
    testing::Values(
        CalcCase{"worked example", "CalcTimeConstant", {"10", "5"}, {Set("T", "0.05")}},
        CalcCase{"microseconds", "CalcTimeConstant", {"1", "0.001"}, {Set("T", "0.000001")}},
        CalcCase{"seventh decimal", "CalcTimeConstant", {"1", "0.0001"}, {Set("T", "0.0000001")}},
        CalcCase{"below the seventh decimal", "CalcTimeConstant", {"1", "0.00001"}, {Set("T", "0")}},
        CalcCase{"grouped seconds", "CalcTimeConstant", {"1000", "5000"}, {Set("T", "5,000")}},
        CalcCase{"a resistor's marking", "CalcTimeConstant", {"4k7", "4.7"}, {Set("T", "0.02209")}},
        CalcCase{"values with their units", "CalcTimeConstant", {"470 Ω", "100nF"}, {Set("T", "0.000047")}},
        CalcCase{"resistance checked first", "CalcTimeConstant", {"0", "0"},
                 {Msg("电阻值输入错误，电阻不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"capacitance", "CalcTimeConstant", {"10", "-5"},
                 {Msg("电容值输入错误，电容值不能小于等于0！", Icon::Critical, "警告！")}},

        CalcCase{"worked example", "CalcReactance", {"70", "10"}, {Set("X", "0.227")}},
        CalcCase{"two pi taken as 2 × 3.14159", "CalcReactance", {"0.001", "0.001"}, {Set("X", "159,155,077.524")}},
        CalcCase{"capacitance checked first", "CalcReactance", {"0", "0"},
                 {Msg("电容值输入错误，电容不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"frequency", "CalcReactance", {"abc", "10"},
                 {Msg("频率输入错误，频率不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"negative frequency", "CalcReactance", {"-70", "10"},
                 {Msg("频率输入错误，频率不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"reactance beyond the double range", "CalcReactance", {"1e-300", "1e-300"}, {kOutOfRange}},
        CalcCase{"hertz and nanofarads", "CalcReactance", {"50Hz", "100n"}, {Set("X", "31,831.016")}},

        CalcCase{"worked example", "CalcCapacitance", {"70", "0.23"}, {Set("C1", "9.885")}},
        CalcCase{"reads the rounded reactance back", "CalcCapacitance", {"70", "0.227"},
                 {Set("C1", "10.016")}},
        CalcCase{"rounded before scaling to uF", "CalcCapacitance", {"0.005", "0.000000034"},
                 {Set("C1", "936,206,338,379.049")}},
        CalcCase{"kilohertz and kilohms marked", "CalcCapacitance", {"1k5", "4k7"}, {Set("C1", "0.023")}},
        CalcCase{"reactance checked first", "CalcCapacitance", {"0", "0"},
                 {Msg("容抗输入错误，容抗不能小于等于0！", Icon::Critical, "警告！")}},
        CalcCase{"frequency", "CalcCapacitance", {"-70", "0.23"},
                 {Msg("频率输入错误，频率不能小于等于0！", Icon::Critical, "警告！")}}),
    NameCalcRows());

// holder is the text as it would stand in the hidden frequency holder. expected is the single
// effect ScaleFrequency gives for field F.
struct ScaleCase {
    const char* why;
    std::string holder;
    CalcEffect expected;
};

class ScaleFrequencyTest : public testing::TestWithParam<ScaleCase> {};

// The range is chosen on the unrounded number. 999.996 is below a thousand and stays plain, then
// rounds up to "1,000.00". 1000 up to 1000000 takes K, and only above that takes M. A holder with
// no digit, such as "电感：", reads 0.
TEST_P(ScaleFrequencyTest, RangesTheHeldFrequency) {
    EXPECT_EQ(ScaleFrequency(GetParam().holder, field::F), GetParam().expected) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleFrequencyTest,
    testing::Values(
        ScaleCase{"below a kilohertz", "999.99", Set("F", "999.99")},
        ScaleCase{"range chosen before rounding", "999.996", Set("F", "1,000.00")},
        ScaleCase{"exactly a kilohertz", "1000", Set("F", "1.00K")},
        ScaleCase{"exactly a megahertz is still K", "1000000", Set("F", "1,000.00K")},
        ScaleCase{"above a megahertz", "1000001", Set("F", "1.00M")},
        ScaleCase{"holder in exponent form", "1.5E+20", Set("F", "150,000,000,000,000.00M")},
        ScaleCase{"nothing held reads as zero", "电感：", Set("F", "0.00")},
        ScaleCase{"holder beyond the double range", "1e400", kOutOfRange}),
    NameRowsByWhy());

// Beside its text, a result carries the number the calculation worked out,
// before its display pattern rounded it: standard values are offered from it.
TEST(CalculationTest, AResultCarriesTheNumberItsTextShowsRounded) {
    // The expected display text together with the exact double the calculation worked out before
    // its pattern rounded it.
    struct Row {
        const char* calculation;
        std::vector<std::string_view> texts;
        const char* text;
        double value;
    };
    const Row rows[] = {
        {"CalcDividerR2", {"12", "1", "11.5"}, "1.05", 1.0454545454545454},
        {"CalcCapacitance", {"1", "14535"}, "0.011", 0.0109497817354275},
        {"CalcParallelR2", {"10", "4"}, "6.67", 6.666666666666667},
        {"CalcDividerVout", {"12", "51", "36"}, "4.97", 4.9655172413793105},
    };
    // Each row must give exactly one effect, a SetFieldText. Its value is compared exactly. For
    // CalcParallelR2 with R1 10 and R并 4, R2 is 40 / 6, carried as 6.666666666666667 and shown as
    // "6.67".
    for (const Row& row : rows) {
        const CalcOutcome outcome = CalculationNamed(row.calculation)->run(row.texts);
        ASSERT_EQ(outcome.size(), 1u) << row.calculation;
        const auto& set = std::get<SetFieldText>(outcome[0]);
        EXPECT_EQ(set.text, row.text) << row.calculation;
        EXPECT_EQ(set.value, row.value) << row.calculation;
    }
    // A hidden holder's text is no result shown rounded.
    const CalcOutcome held = CalculationNamed("CalcLcSeries")->run(std::vector<std::string_view>{"10", "10"});
    EXPECT_EQ(std::get<SetFieldText>(held[0]).value, std::nullopt);
}

// Comparing the counts first makes an extra calculation in the catalog fail as well. The read
// spellings must match in order, since each calculation's texts are matched to its fields by
// position. ScaleFrequency is callable directly but is not a catalogued calculation.
TEST(CatalogTest, ListsEveryCalculationWithTheFieldsItReads) {
    const std::vector<std::pair<std::string, std::vector<std::string_view>>> design{
        {"CalcBeta", {"Icmax", "Ib"}},
        {"CalcParallel", {"R1", "R2"}},
        {"CalcParallelR2", {"R1", "R并"}},
        {"CalcParallelR1", {"R2", "R并"}},
        {"CalcDividerVout", {"Vin", "Text1", "Text2"}},
        {"CalcDividerVin", {"Text1", "Text2", "Vout"}},
        {"CalcDividerR1", {"Vin", "Vout", "Text2"}},
        {"CalcDividerR2", {"Vin", "Vout", "Text1"}},
        {"CalcLcSeries", {"H", "C"}},
        {"CalcRlcParallel", {"L", "uF", "R"}},
        {"CalcTimeConstant", {"R", "C"}},
        {"CalcReactance", {"F", "C1"}},
        {"CalcCapacitance", {"F", "X"}},
    };
    ASSERT_EQ(Calculations().size(), design.size());
    for (const auto& [name, reads] : design) {
        const Calculation* calculation = CalculationNamed(name);
        ASSERT_NE(calculation, nullptr) << name;
        std::vector<std::string_view> spellings;
        for (const FieldName read : calculation->reads) spellings.push_back(read.Spelling());
        EXPECT_EQ(spellings, reads) << name;
    }
    EXPECT_EQ(CalculationNamed("ScaleFrequency"), nullptr);
}

}  // namespace
}  // namespace elcalc
