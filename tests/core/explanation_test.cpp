/*
 * Checks Explain, which takes the effects of a catalog calculation run on one row of field texts
 * and says what the result means. It gives the field it tells about, a value the field's text
 * hides, derived lines, a note on how texts were read, and a charging or impedance curve.
 * ExplainRow finds the calculation by name, runs it on texts given in its read order, and passes
 * Explain a by-name lookup of those texts with the run's effects. A parameterised table checks
 * fields, values and texts. Further tests check the curves, finiteness at the ends of the double
 * range, and the lines ExplanationLines renders.
 */
#include "calc/explanation.h"

#include <gtest/gtest.h>

#include "calc/account.h"
#include "calc/catalog.h"
#include "row_name.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace elcalc {
namespace {

// One told line as expected: the name Explain gives it, the number it stands for, and its exact
// text. ExpectTold compares all three.
struct Told {
    std::string name;
    double value;
    std::string text;
};

// One table row. An empty field means Explain must return nothing; otherwise the told field, the
// reading note, the hidden value and every derived line are checked, with lines and value
// defaulting to none.
struct ExplainCase {
    const char* why;
    const char* calculation;
    std::vector<std::string> texts;  // in the order the calculation reads its fields
    std::string field;               // empty: nothing is told
    std::vector<Told> lines = {};    // what follows
    std::optional<Told> value = {};  // the value the field's text hides
    std::string readAs = {};         // empty: no word on how the fields were read
};

// The fields a calculation reads, by name, holding the texts of a row.
FieldTextOf TextsOf(const Calculation& calculation, const std::vector<std::string>& texts) {
    // The lambda holds references to calculation and texts, so both must outlive every call of the
    // function returned.
    return [&calculation, &texts](FieldName field) {
        // reads[i] names the field whose text is texts[i]; a field the calculation does not read
        // yields an empty string.
        for (std::size_t i = 0; i < calculation.reads.size(); ++i) {
            if (calculation.reads[i] == field) return texts[i];
        }
        return std::string();
    };
}

// Runs the named calculation on texts as the window would and explains its effects. An unknown
// name fails the test through EXPECT_NE and returns nullopt, which the callers' ASSERT_TRUE then
// also stops on.
std::optional<Explanation> ExplainRow(const char* name, const std::vector<std::string>& texts) {
    const Calculation* calculation = CalculationNamed(name);
    EXPECT_NE(calculation, nullptr) << name;
    if (!calculation) return std::nullopt;
    // The views point into texts, which stays alive through the run.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return Explain(calculation->name, TextsOf(*calculation, texts), calculation->run(views));
}

void ExpectTold(const ExplainedValue& line, const Told& told) {
    EXPECT_EQ(line.name, told.name);
    // The tolerance is relative, 1e-9 of the expected value, so 3.39 Hz and 1e-11 s are held
    // equally tightly; an expected 0 would need exact equality.
    EXPECT_NEAR(line.value, told.value, std::fabs(told.value) * 1e-9) << line.name;
    EXPECT_EQ(line.text, told.text) << line.name;
}

class ExplainTest : public testing::TestWithParam<ExplainCase> {};

// 4.7 KΩ and 10 uF: τ = 47 ms.
const std::vector<Told> kTau47Milliseconds{{"截止频率 fc", 3.386278245200814, "3.39 Hz"},
                                           {"充到50%", 0.032571, "32.6 毫秒"},
                                           {"充到63.2%", 0.047, "47.0 毫秒"},
                                           {"充到90%", 0.108241, "108 毫秒"},
                                           {"充到99%", 0.216435, "216 毫秒"}};

// Each value worked out by hand with π = 3.14159 (exact decimals), then
// rounded to three significant digits for its text. The dividers have R1
// and R2 apart, so that a power or a resistance taken from the wrong field
// shows.
TEST_P(ExplainTest, TellsWhatTheResultMeans) {
    const ExplainCase& c = GetParam();
    const auto explanation = ExplainRow(c.calculation, c.texts);
    // A row with no field expects Explain to decline, as for a message in place of a result or a
    // result its field already shows to three digits.
    if (c.field.empty()) {
        EXPECT_FALSE(explanation) << c.why;
        return;
    }
    ASSERT_TRUE(explanation) << c.why;
    EXPECT_EQ(explanation->field.Spelling(), c.field);
    // value_or("") makes an empty readAs mean that the explanation carries no reading note at all.
    EXPECT_EQ(explanation->readAs.value_or(""), c.readAs);
    // Asserted so that a missing told value is never dereferenced below.
    ASSERT_EQ(explanation->told.has_value(), c.value.has_value()) << c.why;
    if (c.value) ExpectTold(*explanation->told, *c.value);
    // Asserted first so the loop never indexes past either vector.
    ASSERT_EQ(explanation->lines.size(), c.lines.size()) << c.why;
    for (std::size_t i = 0; i < c.lines.size(); ++i) ExpectTold(explanation->lines[i], c.lines[i]);
}

// Texts follow each calculation's read order. The charging lines are τ × 0.693, 1, 2.303 and
// 4.605, e.g. 0.047 × 2.303 = 0.108241 s. For CalcDividerVout, 12 V across 10 + 47 KΩ draws
// 12/57000 = 210.5 uA, R1 dissipates that squared times 10,000 Ω = 443 uW, and the output
// resistance is 10 ∥ 47 = 8.25 KΩ.
INSTANTIATE_TEST_SUITE_P(
    Table, ExplainTest,
    testing::Values(
        ExplainCase{"a time constant of 47 milliseconds", "CalcTimeConstant", {"4.7", "10"}, "T", kTau47Milliseconds},
        ExplainCase{"a time constant from an engineer's notation says how it read it",
                    "CalcTimeConstant",
                    {"4k7", "10u"},
                    "T",
                    kTau47Milliseconds,
                    {},
                    "R = 4.7 KΩ，C = 10 uF"},
        ExplainCase{"a capacitance of nanofarads tells its value",
                    "CalcCapacitance",
                    {"1", "33863"},
                    "C1",
                    {},
                    Told{"C1", 4.69996980552338e-9, "4.70 nF"}},
        ExplainCase{"a time constant the field shows as 0 tells its value",
                    "CalcTimeConstant",
                    {"0.0001", "0.0001"},
                    "T",
                    {{"截止频率 fc", 15915507752.44383, "15.9 GHz"},
                     {"充到50%", 6.93e-12, "6.93 皮秒"},
                     {"充到63.2%", 1e-11, "10.0 皮秒"},
                     {"充到90%", 2.303e-11, "23.0 皮秒"},
                     {"充到99%", 4.605e-11, "46.1 皮秒"}},
                    Told{"τ", 1e-11, "10.0 皮秒"}},
        ExplainCase{"a parallel resistance below a hundredth tells its value",
                    "CalcParallel",
                    {"0.001", "0.002"},
                    "R并",
                    {},
                    Told{"R并", 0.000666666666666667, "0.000667"}},
        ExplainCase{"a result its pattern shows to three digits tells nothing more", "CalcParallel", {"10", "10"}, ""},
        ExplainCase{"the divider's Vout, R1 and R2 apart",
                    "CalcDividerVout",
                    {"12", "10", "47"},
                    "Vout",
                    {{"电流", 0.000210526315789474, "211 uA"},
                     {"R1功率", 0.000443213296398892, "443 uW"},
                     {"R2功率", 0.00208310249307479, "2.08 mW"},
                     {"输出电阻 R1∥R2", 8245.61403508772, "8.25 KΩ"}}},
        ExplainCase{"the divider's Vin, from R1, R2 and Vout",
                    "CalcDividerVin",
                    {"10", "47", "5"},
                    "Vin",
                    {{"电流", 0.000106382978723404, "106 uA"},
                     {"R1功率", 0.000113173381620643, "113 uW"},
                     {"R2功率", 0.000531914893617021, "532 uW"},
                     {"输出电阻 R1∥R2", 8245.61403508772, "8.25 KΩ"}}},
        ExplainCase{"the divider's R1, from the value computed",
                    "CalcDividerR1",
                    {"12", "5", "47"},
                    "Text1",
                    {{"电流", 0.000106382978723404, "106 uA"},
                     {"R1功率", 0.000744680851063830, "745 uW"},
                     {"R2功率", 0.000531914893617021, "532 uW"},
                     {"输出电阻 R1∥R2", 27416.6666666667, "27.4 KΩ"}}},
        ExplainCase{"the divider's R2, with R1 read from its own field",
                    "CalcDividerR2",
                    {"12", "5", "47"},
                    "Text2",
                    {{"电流", 0.000148936170212766, "149 uA"},
                     {"R1功率", 0.00104255319148936, "1.04 mW"},
                     {"R2功率", 0.000744680851063830, "745 uW"},
                     {"输出电阻 R1∥R2", 19583.3333333333, "19.6 KΩ"}}},
        ExplainCase{"a divider's Vout of microvolts tells its value",
                    "CalcDividerVout",
                    {"0.001", "47000", "10"},
                    "Vout",
                    {{"电流", 2.12720697723889e-11, "0.0213 nA"},
                     {"R1功率", 2.12675447628648e-14, "0.0213 pW"},
                     {"R2功率", 4.52500952401380e-18, "4.53×10⁻⁶ pW"},
                     {"输出电阻 R1∥R2", 9997.87279302276, "10.0 KΩ"}},
                    Told{"Vout", 2.12720697723889e-07, "0.213 uV"}},
        // The period is of the frequency as the calculation worked it out.
        ExplainCase{"an LC circuit whose L and C differ",
                    "CalcLcSeries",
                    {"10", "1"},
                    "F",
                    {{"周期", 1.98685905388379e-05, "19.9 微秒"}, {"特性阻抗 √(L/C)", 3.16227766016838, "3.16 Ω"}}},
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
        ExplainCase{"a message explains nothing", "CalcTimeConstant", {"0", "10"}, ""},
        ExplainCase{"a circuit that does not oscillate explains nothing", "CalcRlcParallel", {"10", "10", "100"}, ""},
        ExplainCase{"a divider answered with a message explains nothing", "CalcDividerVout", {"0", "47", "47"}, ""},
        ExplainCase{"a gain its pattern shows whole tells nothing", "CalcBeta", {"0.5", "0.03"}, ""}),
    NameRowsByWhy());

// A curve goes with the time constant and the RLC circuit.
TEST(ExplainTest, CurvesGoWithTheirResults) {
    // 4.7 KΩ and 10 uF again, so the curve's τ must be the 0.047 s the table's lines derive from.
    const auto tau = ExplainRow("CalcTimeConstant", {"4.7", "10"});
    ASSERT_TRUE(tau && tau->charging);
    EXPECT_DOUBLE_EQ(tau->charging->tau, 0.047);
    // R = 0 gives no Q or bandwidth lines in the table, yet an impedance curve still comes with
    // the result.
    const auto resonance = ExplainRow("CalcRlcParallel", {"10", "10", "0"});
    ASSERT_TRUE(resonance && resonance->impedance);
    // Without resistance the impedance peaks at the resonance frequency.
    EXPECT_NEAR(RelativeImpedance(*resonance->impedance, resonance->impedance->frequency), 1.0, 0.02);
    // It must fall below 0.2 at two and a half times the frequency, so a curve too broad or
    // centred elsewhere fails.
    EXPECT_LT(RelativeImpedance(*resonance->impedance, resonance->impedance->frequency * 2.5), 0.2);
}

// Operands at the ends of the double range: whatever a result tells is
// finite, readable and short, and a curve is drawn only from finite values.
TEST(ExplainTest, NothingEndlessNorNotFinite) {
    // Each pair drives a product, quotient or root toward overflow, underflow or subnormal
    // doubles; the last three put a prefix on an extreme exponent.
    const std::vector<std::pair<const char*, std::vector<std::string>>> extremes{
        {"CalcTimeConstant", {"1e-300", "1e-15"}},  {"CalcTimeConstant", {"1e305", "1e6"}},
        {"CalcTimeConstant", {"1e300", "1e300"}},   {"CalcTimeConstant", {"1e-320", "1e-320"}},
        {"CalcDividerR2", {"1e-310", "1e-311", "1"}}, {"CalcDividerVout", {"1e300", "1e-300", "1e300"}},
        {"CalcDividerVin", {"1e-300", "1e300", "1e300"}}, {"CalcLcSeries", {"1e-300", "1e-300"}},
        {"CalcLcSeries", {"1e300", "1e-300"}},      {"CalcRlcParallel", {"1e-300", "1e300", "1e-300"}},
        {"CalcRlcParallel", {"1e300", "1e-300", "1e-300"}}, {"CalcCapacitance", {"1e-300", "1e300"}},
        {"CalcReactance", {"1e300", "1e-300"}},     {"CalcParallel", {"1e-300", "1e-300"}},
        {"CalcBeta", {"1e300", "1e-300"}},          {"CalcReactance", {"1e400k", "1"}},
        {"CalcCapacitance", {"1", "1e400k"}},       {"CalcTimeConstant", {"1e-300k", "1e-300n"}},
    };
    for (const auto& [name, texts] : extremes) {
        const auto explanation = ExplainRow(name, texts);
        // Rows Explain declines have nothing to check; the test requires only that what is told be
        // sound, not that anything be told.
        if (!explanation) continue;
        // The told value joins the lines so one loop checks them all.
        std::vector<ExplainedValue> told = explanation->lines;
        if (explanation->told) told.push_back(*explanation->told);
        for (const ExplainedValue& line : told) {
            EXPECT_TRUE(std::isfinite(line.value)) << name << ' ' << line.name;
            // A value that underflowed to zero fails here as an infinite one does.
            EXPECT_NE(line.value, 0) << name << ' ' << line.name;
            EXPECT_EQ(line.text.find("nan"), std::string::npos) << name << ' ' << line.text;
            EXPECT_EQ(line.text.find("inf"), std::string::npos) << name << ' ' << line.text;
        }
        for (const std::string& line : ExplanationLines(*explanation)) {
            EXPECT_EQ(line.find("inf"), std::string::npos) << name << ": " << line;
            EXPECT_EQ(line.find("nan"), std::string::npos) << name << ": " << line;
            if (line.starts_with("读作：")) continue;  // texts as read, not values told
            // The separator is the full-width ：, three bytes in UTF-8, hence colon + 3. A line
            // with none, such as C1 = 4.70 nF, is measured whole, and a heading ending in ：
            // measures as empty.
            const std::size_t colon = line.find("：");
            const std::string value = colon == std::string::npos ? line : line.substr(colon + 3);
            std::size_t characters = 0;
            // Counts code points: each UTF-8 byte that is not a continuation byte (10xxxxxx)
            // starts one, so × and ⁻ in 4.53×10⁻⁶ pW count once each.
            for (const unsigned char c : value) characters += (c & 0xC0) != 0x80;
            EXPECT_LE(characters, 24u) << name << ": " << line;
        }
        if (explanation->charging) {
            // Multiples are checked, five τ and three times the frequency, so a τ or frequency
            // that is finite but near the largest double fails too.
            EXPECT_TRUE(std::isfinite(5 * explanation->charging->tau)) << name;
        }
        if (explanation->impedance) {
            EXPECT_TRUE(std::isfinite(explanation->impedance->peak) && explanation->impedance->peak > 0) << name;
            EXPECT_TRUE(std::isfinite(3 * explanation->impedance->frequency)) << name;
        }
    }
}

// The account's own lines, as every window shows them.
TEST(ExplainTest, LinesAsShown) {
    // 4k7 with a plain 10: the reading note names only R, the one text that was not a plain
    // number, where 4k7 with 10u named both.
    const auto tau = ExplainRow("CalcTimeConstant", {"4k7", "10"});
    ASSERT_TRUE(tau);
    const std::vector<std::string> lines = ExplanationLines(*tau);
    ASSERT_GE(lines.size(), 3u);
    // The note comes first, then the heading line, then the derived lines in the order the table
    // lists them.
    EXPECT_EQ(lines[0], "读作：R = 4.7 KΩ");
    EXPECT_EQ(lines[1], "由此可知：");
    EXPECT_EQ(lines[2], "截止频率 fc：3.39 Hz");
    const auto c1 = ExplainRow("CalcCapacitance", {"1", "33863"});
    ASSERT_TRUE(c1);
    // A result with only a hidden value renders as a single name = text line, with no heading.
    EXPECT_EQ(ExplanationLines(*c1), std::vector<std::string>{"C1 = 4.70 nF"});
}

}  // namespace
}  // namespace elcalc
