#include "calc/explanation.h"

#include <gtest/gtest.h>

#include "calc/catalog.h"
#include "row_name.h"

#include <cmath>
#include <string>
#include <vector>

namespace elcalc {
namespace {

struct Told {
    std::string name;
    double value;
    std::string text;
};

struct ExplainCase {
    const char* why;
    const char* calculation;
    std::vector<std::string> texts;
    std::string field;  // empty: nothing is told
    std::vector<Told> told;
};

class ExplainTest : public testing::TestWithParam<ExplainCase> {};

// 4.7 KΩ and 10 uF: τ = 47 ms.
const std::vector<Told> kTau47Milliseconds{{"截止频率 fc", 3.386278245200814, "3.39 Hz"},
                                           {"充到50%", 0.032571, "32.6 毫秒"},
                                           {"充到63.2%", 0.047, "47.0 毫秒"},
                                           {"充到90%", 0.108241, "0.108 秒"},
                                           {"充到99%", 0.216435, "0.216 秒"}};

// 12 V over 47 KΩ and 47 KΩ: 12/94000 A, 12² × 47000/94000² W in each.
const std::vector<Told> kDivider12Volts47And47{{"电流", 0.000127659574468085, "0.128 mA"},
                                               {"R1功率", 0.000765957446808511, "0.766 mW"},
                                               {"R2功率", 0.000765957446808511, "0.766 mW"},
                                               {"输出电阻 R1∥R2", 23500, "23.5 KΩ"}};

// Each value worked out by hand with π = 3.14159 (exact decimals), then
// rounded to three significant digits for its text.
TEST_P(ExplainTest, TellsWhatTheResultMeans) {
    const ExplainCase& c = GetParam();
    const Calculation* calculation = CalculationNamed(c.calculation);
    ASSERT_NE(calculation, nullptr);
    const std::vector<std::string_view> texts(c.texts.begin(), c.texts.end());
    const CalcOutcome outcome = calculation->run(texts);
    const auto explanation = Explain(calculation->name, texts, outcome);
    if (c.field.empty()) {
        EXPECT_FALSE(explanation) << c.why;
        return;
    }
    ASSERT_TRUE(explanation) << c.why;
    EXPECT_EQ(explanation->field.Spelling(), c.field);
    ASSERT_EQ(explanation->lines.size(), c.told.size()) << c.why;
    for (std::size_t i = 0; i < c.told.size(); ++i) {
        const ExplainedValue& line = explanation->lines[i];
        EXPECT_EQ(line.name, c.told[i].name);
        EXPECT_NEAR(line.value, c.told[i].value, std::fabs(c.told[i].value) * 1e-9) << line.name;
        EXPECT_EQ(line.text, c.told[i].text) << line.name;
        EXPECT_TRUE(std::isfinite(line.value));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExplainTest,
    testing::Values(
        ExplainCase{"a time constant of 47 milliseconds",
                    "CalcTimeConstant",
                    {"4.7", "10"},
                    "T",
                    kTau47Milliseconds},
        ExplainCase{"a time constant from an engineer's notation",
                    "CalcTimeConstant",
                    {"4k7", "10u"},
                    "T",
                    kTau47Milliseconds},
        ExplainCase{"the divider of the worked example",
                    "CalcDividerVout",
                    {"12", "47", "47"},
                    "Vout",
                    kDivider12Volts47And47},
        ExplainCase{"the divider's R1, from the value computed",
                    "CalcDividerR1",
                    {"12", "6", "47"},
                    "Text1",
                    kDivider12Volts47And47},
        ExplainCase{"the LC circuit of the worked example",
                    "CalcLcSeries",
                    {"10", "10"},
                    "F",
                    {{"周期", 0.00006283000000000015, "62.8 微秒"}, {"特性阻抗 √(L/C)", 1, "1.00 Ω"}}},
        ExplainCase{"an RLC circuit with a little resistance",
                    "CalcRlcParallel",
                    {"10", "10", "0.5"},
                    "Hz",
                    {{"品质因数 Q", 1.732100428632913, "1.73"}, {"带宽（−3 dB）", 7957.753876221913, "7.96 KHz"}}},
        ExplainCase{"an RLC circuit without resistance tells neither Q nor bandwidth",
                    "CalcRlcParallel",
                    {"10", "10", "0"},
                    "Hz",
                    {}},
        ExplainCase{"a message explains nothing", "CalcTimeConstant", {"0", "10"}, "", {}},
        ExplainCase{"a circuit that does not oscillate explains nothing", "CalcRlcParallel", {"10", "10", "100"}, "",
                    {}},
        ExplainCase{"a divider answered with a message explains nothing", "CalcDividerVout", {"0", "47", "47"}, "",
                    {}},
        ExplainCase{"a calculation with nothing to tell", "CalcBeta", {"0.5", "0.03"}, "", {}}),
    NameRowsByWhy());

// A curve goes with the time constant and the RLC circuit.
TEST(ExplainTest, CurvesGoWithTheirResults) {
    const std::vector<std::string_view> rc{"4.7", "10"};
    const auto tau = Explain(calculation::CalcTimeConstant, rc, FindCalculation(calculation::CalcTimeConstant)->run(rc));
    ASSERT_TRUE(tau && tau->charging);
    EXPECT_DOUBLE_EQ(tau->charging->tau, 0.047);
    const std::vector<std::string_view> rlc{"10", "10", "0"};
    const auto resonance = Explain(calculation::CalcRlcParallel, rlc, FindCalculation(calculation::CalcRlcParallel)->run(rlc));
    ASSERT_TRUE(resonance && resonance->impedance);
    // Without resistance the impedance peaks at the resonance frequency.
    EXPECT_NEAR(RelativeImpedance(*resonance->impedance, resonance->impedance->frequency), 1.0, 0.02);
    EXPECT_LT(RelativeImpedance(*resonance->impedance, resonance->impedance->frequency * 2.5), 0.2);
}

struct TextCase {
    const char* why;
    double value;
    const char* unit;
    const char* text;
};

class ValueTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, ThreeDigitsAndAPrefix) {
    const TextCase& c = GetParam();
    EXPECT_EQ(ValueText(c.value, c.unit), c.text) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueTextTest,
    testing::Values(TextCase{"hertz as they are", 150, "Hz", "150 Hz"},
                    TextCase{"thousands of hertz", 15000, "Hz", "15.0 KHz"},
                    TextCase{"rounding up into the next prefix", 999.6, "Hz", "1.00 KHz"},
                    TextCase{"milliseconds", 0.0326, "s", "32.6 毫秒"},
                    TextCase{"a tenth of a prefix keeps it", 0.000766, "W", "0.766 mW"},
                    TextCase{"microseconds", 0.0000628, "s", "62.8 微秒"},
                    TextCase{"seconds above a thousand", 5000, "s", "5000 秒"},
                    TextCase{"megohms", 2.2e6, "Ω", "2.20 MΩ"},
                    TextCase{"a plain number", 1.732, "", "1.73"},
                    TextCase{"zero", 0, "A", "0 A"}),
    NameRowsByWhy());

}  // namespace
}  // namespace elcalc
