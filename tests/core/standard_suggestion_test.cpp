/*
 * Checks SuggestStandardValues, which offers standard-series parts for a result a calculation has
 * just written. The offer covers the series values either side of it, two or three parts combined,
 * and, for dividers, a pair of R1 and R2 or a leg of two. Each choice comes with its deviation and
 * what the circuit would then give. Each test runs the catalog calculation on field texts, puts
 * the written text back, and asks for suggestions through a by-name lookup of those fields. Other
 * tests check choice structure, written and copied texts, finiteness, which fields and series are
 * offered, and DeviationText.
 */
#include <gtest/gtest.h>

#include "row_name.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/names.h"
#include "calc/standard_suggestion.h"
#include "numeric/value_text.h"

namespace elcalc {

// Lets gtest print a FieldName by its spelling in failure messages; it sits in elcalc so
// argument-dependent lookup finds it for EXPECT_EQ on fields.
void PrintTo(FieldName field, std::ostream* out) { *out << field.Spelling(); }

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// 3.7e-315, a subnormal number, as the window lets it be typed.
const std::string kSubnormal = "0." + std::string(314, '0') + "37";

// A lookup of the fields by spelling, found through the map's transparent comparator without
// building a string; a field absent from the map reads as empty. The lambda keeps a reference, so
// fields must outlive every call.
FieldTextOf TextsOf(const Fields& fields) {
    return [&fields](FieldName name) {
        const auto found = fields.find(name.Spelling());
        return found == fields.end() ? std::string() : found->second;
    };
}

// The calculation a row names.
CalculationName Named(std::string_view calculation) {
    // Throws for a name the catalog lacks, so a row fails with that name in the message.
    const Calculation* named = CalculationNamed(calculation);
    if (!named) throw std::invalid_argument("no calculation " + std::string(calculation));
    return named->name;
}

// The field a calculation writes, as it writes it: text and value.
SetFieldText WrittenBy(CalculationName calculation, const Fields& reads) {
    // Runs the calculation on the texts it reads and returns what it writes; calculation must name
    // a catalog entry, as Named and the calculation constants give.
    const Calculation* run = FindCalculation(calculation);
    std::vector<std::string> texts;
    // Texts go in the calculation's read order; a read the map lacks becomes an empty text.
    for (const FieldName read : run->reads) texts.push_back(TextsOf(reads)(read));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    // The first SetFieldText among the effects is taken as the result; a run with none throws,
    // failing the test.
    for (const CalcEffect& effect : run->run(views)) {
        if (const auto* set = std::get_if<SetFieldText>(&effect)) return *set;
    }
    throw std::logic_error(std::string(calculation.Spelling()) + " wrote no field");
}

// dependsOn is compared by spelling so that failures print readable names.
std::vector<std::string_view> Spellings(const std::vector<FieldName>& fields) {
    std::vector<std::string_view> spellings;
    for (const FieldName field : fields) spellings.push_back(field.Spelling());
    return spellings;
}

// written is checked before the suggestion, so a calculation that starts writing differently fails
// at its cause. text is the whole suggestion, and dependsOn the spelt fields it was worked from.
struct SuggestionCase {
    const char* why;
    const char* calculation;
    Fields reads;  // the texts the calculation reads, and so the window holds
    std::string written;  // the text it writes into the field
    std::string text;
    std::vector<std::string_view> dependsOn;
};

// Prints a row by its why instead of gtest's byte dump.
void PrintTo(const SuggestionCase& c, std::ostream* out) { *out << c.why; }

class StandardSuggestionTest : public testing::TestWithParam<SuggestionCase> {};

// The lines were worked out apart from the program: neighbours, deviations
// and the two parts and pairs found by trying every pair with exact
// fractions.
TEST_P(StandardSuggestionTest, OffersTheNeighboursTwoPartsAndPairsWithWhatEachGives) {
    const SuggestionCase& c = GetParam();
    // The suggestion is asked of the exact value and text the calculation writes, not of a figure
    // typed into the row.
    const SetFieldText written = WrittenBy(Named(c.calculation), c.reads);
    ASSERT_EQ(written.text, c.written);
    Fields fields = c.reads;
    // The window holds the written text after a run, so it joins the fields before the suggestion
    // reads them.
    fields[std::string(written.field.Spelling())] = written.text;
    const auto suggestion = SuggestStandardValues(Named(c.calculation), written, TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    EXPECT_EQ(suggestion->field, written.field);
    EXPECT_EQ(suggestion->text, c.text);
    // In these rows the written field itself is never among dependsOn, only the fields the
    // calculation read.
    EXPECT_EQ(Spellings(suggestion->dependsOn), c.dependsOn);
}

// Tolerances per series: E24 ±5%, E96 ±1%, E6 ±20%, E12 ±10%. Each spread gives the result with
// every part at its limits, on an indented second line for capacitors. Worked: R1 = 47 × (12 −
// 5)/5 = 65.8 KΩ, and E24's 68 gives Vout = 12 × 47/(68 + 47) = 4.90 V, 3.34% above. 最接近 marks the
// nearer of a series' two neighbours. A 三只 line naming R1 and R2 is a divider whose one leg has
// two parts.
INSTANTIATE_TEST_SUITE_P(
    Fields, StandardSuggestionTest,
    testing::Values(
        SuggestionCase{"divider R1 with the Vout each gives",
                       "CalcDividerR1",
                       {{"Vin", "12"}, {"Vout", "5"}, {"Text2", "47"}},
                       "65.80",
                       "标准值：\n"
                       "E24：62.00 KΩ（-5.78%），Vout = 5.17 V，±5%：5.03 … 5.33 V\n"
                       "E24：68.00 KΩ（+3.34%），Vout = 4.90 V，±5%：4.76 … 5.05 V，最接近\n"
                       "E24 两只并联：68.00 ∥ 2,000.00 KΩ = 65.76 KΩ（-0.05%），Vout = 5.00 V，±5%：4.86 … 5.15 V\n"
                       "E24 三只：6.80 + 20.00 + 39.00 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±5%：4.86 … 5.15 V\n"
                       "E24 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%），±5%：4.68 … 5.26 V\n"
                       "E24 三只：R1 = 56.00 KΩ，R2 = 20.00 + 20.00 KΩ，Vout = 5.00 V（0.00%），±5%：4.71 … 5.29 V\n"
                       "E96：64.90 KΩ（-1.37%），Vout = 5.04 V，±1%：5.01 … 5.07 V\n"
                       "E96：66.50 KΩ（+1.06%），Vout = 4.97 V，±1%：4.94 … 5.00 V，最接近\n"
                       "E96 两只串联：30.10 + 35.70 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±1%：4.97 … 5.03 V\n"
                       "E96 一对：R1 = 66.50 KΩ，R2 = 47.50 KΩ，Vout = 5.00 V（0.00%），±1%：4.94 … 5.06 V",
                       {"Vin", "Vout", "Text2"}},
        SuggestionCase{"divider R2 just above the last digit its pattern shows",
                       "CalcDividerR2",
                       {{"Vin", "12"}, {"Vout", "1"}, {"Text1", "11.5"}},
                       "1.05",
                       "标准值：\n"
                       "E24：1.00 KΩ（-4.35%），Vout = 0.96 V，±5%：0.92 … 1.00 V，最接近\n"
                       "E24：1.10 KΩ（+5.22%），Vout = 1.05 V，±5%：1.00 … 1.10 V\n"
                       "E24 两只并联：1.20 ∥ 8.20 KΩ = 1.05 KΩ（+0.13%），Vout = 1.00 V，±5%：0.96 … 1.05 V\n"
                       "E24 三只：（0.75 + 2.70）∥ 1.50 KΩ = 1.05 KΩ（0.00%），Vout = 1.00 V，±5%：0.95 … 1.05 V\n"
                       "E24 一对：R1 = 11.00 KΩ，R2 = 1.00 KΩ，Vout = 1.00 V（0.00%），±5%：0.91 … 1.10 V\n"
                       "E96：1.02 KΩ（-2.43%），Vout = 0.98 V，±1%：0.97 … 0.99 V\n"
                       "E96：1.05 KΩ（+0.43%），Vout = 1.00 V，±1%：0.99 … 1.01 V，最接近\n"
                       "E96 两只并联：1.15 ∥ 11.50 KΩ = 1.05 KΩ（0.00%），Vout = 1.00 V，±1%：0.99 … 1.01 V\n"
                       "E96 一对：R1 = 11.00 KΩ，R2 = 1.00 KΩ，Vout = 1.00 V（0.00%），±1%：0.98 … 1.02 V",
                       {"Vin", "Vout", "Text1"}},
        SuggestionCase{"divider R2 reads R1 as it stands",
                       "CalcDividerR2",
                       {{"Vin", "12"}, {"Vout", "5"}, {"Text1", "10"}},
                       "7.14",
                       "标准值：\n"
                       "E24：6.80 KΩ（-4.80%），Vout = 4.86 V，±5%：4.71 … 5.00 V，最接近\n"
                       "E24：7.50 KΩ（+5.00%），Vout = 5.14 V，±5%：4.99 … 5.29 V\n"
                       "E24 两只并联：7.50 ∥ 150.00 KΩ = 7.14 KΩ（0.00%），Vout = 5.00 V，±5%：4.85 … 5.14 V\n"
                       "E24 一对：R1 = 18.00 KΩ，R2 = 13.00 KΩ，Vout = 5.03 V（+0.65%），±5%：4.74 … 5.33 V\n"
                       "E24 三只：R1 = 10.00 KΩ，R2 = 7.50 ∥ 150.00 KΩ，Vout = 5.00 V（0.00%），±5%：4.71 … 5.29 V\n"
                       "E96：6.98 KΩ（-2.28%），Vout = 4.93 V，±1%：4.90 … 4.96 V\n"
                       "E96：7.15 KΩ（+0.10%），Vout = 5.00 V，±1%：4.97 … 5.03 V，最接近\n"
                       "E96 两只并联：7.50 ∥ 150.00 KΩ = 7.14 KΩ（0.00%），Vout = 5.00 V，±1%：4.97 … 5.03 V\n"
                       "E96 一对：R1 = 10.50 KΩ，R2 = 7.50 KΩ，Vout = 5.00 V（0.00%），±1%：4.94 … 5.06 V",
                       {"Vin", "Vout", "Text1"}},
        SuggestionCase{"a grouped divider result; no E24 two parts nearer than 1,200",
                       "CalcDividerR1",
                       {{"Vin", "12"}, {"Vout", "0.01"}, {"Text2", "1"}},
                       "1,199.00",
                       "标准值：\n"
                       "E24：1,100.00 KΩ（-8.26%），Vout = 0.01 V，±5%：0.01 … 0.01 V\n"
                       "E24：1,200.00 KΩ（+0.08%），Vout = 0.01 V，±5%：0.01 … 0.01 V，最接近\n"
                       "E24 三只：39.00 + 160.00 + 1,000.00 KΩ = 1,199.00 KΩ（0.00%），Vout = 0.01 V，±5%：0.01 … 0.01 V\n"
                       "E24 一对：R1 = 1,200.00 KΩ，R2 = 1.00 KΩ，Vout = 0.01 V（-0.08%），±5%：0.01 … 0.01 V\n"
                       "E24 三只：R1 = 820.00 KΩ，R2 = 0.0039 + 0.68 KΩ，Vout = 0.01 V（-0.00048%），±5%：0.01 … 0.01 V\n"
                       "E96：1,180.00 KΩ（-1.58%），Vout = 0.01 V，±1%：0.01 … 0.01 V\n"
                       "E96：1,210.00 KΩ（+0.92%），Vout = 0.01 V，±1%：0.01 … 0.01 V，最接近\n"
                       "E96 两只串联：412.00 + 787.00 KΩ = 1,199.00 KΩ（0.00%），Vout = 0.01 V，±1%：0.01 … 0.01 V\n"
                       "E96 一对：R1 = 1,650.00 KΩ，R2 = 1.37 KΩ，Vout = 0.01 V（-0.45%），±1%：0.01 … 0.01 V\n"
                       "E96 三只：R1 = 412.00 + 787.00 KΩ，R2 = 1.00 KΩ，Vout = 0.01 V（0.00%），±1%：0.01 … 0.01 V",
                       {"Vin", "Vout", "Text2"}},
        SuggestionCase{"a Vout asked of a subnormal volt: no pair, whose deviation from it overflows",
                       "CalcDividerR1",
                       {{"Vin", "3.7"}, {"Vout", kSubnormal}, {"Text2", kSubnormal}},
                       "3.70",
                       "标准值：\n"
                       "E24：3.60 KΩ（-2.70%），Vout = 0.00 V，±5%：0.00 … 0.00 V，最接近\n"
                       "E24：3.90 KΩ（+5.41%），Vout = 0.00 V，±5%：0.00 … 0.00 V\n"
                       "E24 两只串联：1.50 + 2.20 KΩ = 3.70 KΩ（0.00%），Vout = 0.00 V，±5%：0.00 … 0.00 V\n"
                       "E96：3.65 KΩ（-1.35%），Vout = 0.00 V，±1%：0.00 … 0.00 V\n"
                       "E96：3.74 KΩ（+1.08%），Vout = 0.00 V，±1%：0.00 … 0.00 V，最接近\n"
                       "E96 两只串联：1.74 + 1.96 KΩ = 3.70 KΩ（0.00%），Vout = 0.00 V，±1%：0.00 … 0.00 V",
                       {"Vin", "Vout", "Text2"}},
        SuggestionCase{"a series value itself, and equally good pairs of sums equally far: the smaller sum",
                       "CalcDividerR1",
                       {{"Vin", "12"}, {"Vout", "6"}, {"Text2", "0.12"}},
                       "0.12",
                       // E96 has no 0.12 KΩ the field shows, so none of its
                       // single values and no two parts to be nearer.
                       "标准值：\n"
                       "E24：0.12 KΩ（0.00%），Vout = 6.00 V，±5%：5.85 … 6.15 V，最接近\n"
                       "E24 一对：R1 = 0.12 KΩ，R2 = 0.12 KΩ，Vout = 6.00 V（0.00%），±5%：5.70 … 6.30 V\n"
                       "E96：0.118 KΩ（-1.67%），Vout = 6.05 V，±1%：6.02 … 6.08 V\n"
                       "E96：0.121 KΩ（+0.83%），Vout = 5.98 V，±1%：5.95 … 6.01 V，最接近\n"
                       "E96 两只串联：0.0432 + 0.0768 KΩ = 0.1200 KΩ（0.00%），Vout = 6.00 V，±1%：5.97 … 6.03 V\n"
                       "E96 一对：R1 = 0.121 KΩ，R2 = 0.121 KΩ，Vout = 6.00 V（0.00%），±1%：5.94 … 6.06 V",
                       {"Vin", "Vout", "Text2"}},
        SuggestionCase{"parallel R1 that is a series value, without a unit",
                       "CalcParallelR1",
                       {{"R2", "10"}, {"R并", "6"}},
                       "15.00",
                       "标准值：\n"
                       "E24：15.00（0.00%），R并 = 6.00，±5%：5.88 … 6.12，最接近\n"
                       "E96：15.00（0.00%），R并 = 6.00，±1%：5.98 … 6.02，最接近",
                       {"R2", "R并"}},
        SuggestionCase{"parallel R2 with the R并 each gives",
                       "CalcParallelR2",
                       {{"R1", "10"}, {"R并", "4"}},
                       "6.67",
                       "标准值：\n"
                       "E24：6.20（-7.00%），R并 = 3.83，±5%：3.71 … 3.94\n"
                       "E24：6.80（+2.00%），R并 = 4.05，±5%：3.92 … 4.17，最接近\n"
                       "E24 两只并联：12.00 ∥ 15.00 = 6.67（0.00%），R并 = 4.00，±5%：3.88 … 4.12\n"
                       "E96：6.65（-0.25%），R并 = 3.99，±1%：3.97 … 4.02，最接近\n"
                       "E96：6.81（+2.15%），R并 = 4.05，±1%：4.03 … 4.08\n"
                       "E96 两只并联：10.00 ∥ 20.00 = 6.67（0.00%），R并 = 4.00，±1%：3.98 … 4.02",
                       {"R1", "R并"}},
        SuggestionCase{"R并 is itself the quantity solved for",
                       "CalcParallel",
                       {{"R1", "10"}, {"R2", "10"}},
                       "5.00",
                       "标准值：\n"
                       "E24：4.70（-6.00%）\n"
                       "E24：5.10（+2.00%），最接近\n"
                       "E24 两只并联：10.00 ∥ 10.00 = 5.00（0.00%）\n"
                       "E96：4.99（-0.20%），最接近\n"
                       "E96：5.11（+2.20%）\n"
                       "E96 两只并联：10.00 ∥ 10.00 = 5.00（0.00%）",
                       {"R1", "R2"}},
        SuggestionCase{"C1 in E6 and E12 with the reactance at F, two in series",
                       "CalcCapacitance",
                       {{"F", "70"}, {"X", "0.23"}},
                       "9.885",
                       "标准值：\n"
                       "E6：6.800 uF（-31.21%），X = 0.334 Ω\n"
                       "　　±20%：0.279 … 0.418 Ω\n"
                       "E6：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n"
                       "　　±20%：0.189 … 0.284 Ω\n"
                       "E6 两只串联：10.000、1,000.000 uF = 9.901 uF（+0.16%），X = 0.230 Ω\n"
                       "　　±20%：0.191 … 0.287 Ω\n"
                       "E6 三只：10.000 串 1,000.000 串 6,800.000 uF = 9.887 uF（+0.01%），X = 0.230 Ω\n"
                       "　　±20%：0.192 … 0.287 Ω\n"
                       "E12：8.200 uF（-17.05%），X = 0.277 Ω\n"
                       "　　±10%：0.252 … 0.308 Ω\n"
                       "E12：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n"
                       "　　±10%：0.207 … 0.253 Ω\n"
                       "E12 两只串联：12.000、56.000 uF = 9.882 uF（-0.03%），X = 0.230 Ω\n"
                       "　　±10%：0.209 … 0.256 Ω\n"
                       "E12 三只：（0.100 并 56.000）串 12.000 uF = 9.885 uF（+0.00055%），X = 0.230 Ω\n"
                       "　　±10%：0.209 … 0.256 Ω",
                       {"F", "X"}},
        SuggestionCase{"C1 in nanofarads, two in parallel",
                       "CalcCapacitance",
                       {{"F", "70"}, {"X", "100"}},
                       "0.023",
                       "标准值：\n"
                       "E6：0.022 uF（-3.24%），X = 103.347 Ω，最接近\n"
                       "　　±20%：86.123 … 129.184 Ω\n"
                       "E6：0.033 uF（+45.14%），X = 68.898 Ω\n"
                       "　　±20%：57.415 … 86.123 Ω\n"
                       "E6 两只并联：0.00068、0.022 uF = 0.02268 uF（-0.25%），X = 100.249 Ω\n"
                       "　　±20%：83.541 … 125.311 Ω\n"
                       "E6 三只：（0.022 串 0.100）并 0.0047 uF = 0.0227 uF（-0.02%），X = 100.016 Ω\n"
                       "　　±20%：83.347 … 125.020 Ω\n"
                       "E12：0.022 uF（-3.24%），X = 103.347 Ω，最接近\n"
                       "　　±10%：93.952 … 114.831 Ω\n"
                       "E12：0.027 uF（+18.75%），X = 84.209 Ω\n"
                       "　　±10%：76.554 … 93.566 Ω\n"
                       "E12 两只并联：0.0047、0.018 uF = 0.0227 uF（-0.16%），X = 100.161 Ω\n"
                       "　　±10%：91.055 … 111.289 Ω\n"
                       "E12 三只：（0.015 串 0.470）并 0.0082 uF = 0.0227 uF（-0.0016%），X = 100.002 Ω\n"
                       "　　±10%：90.911 … 111.113 Ω",
                       {"F", "X"}},
        SuggestionCase{"C1 just below the last digit its pattern shows",
                       "CalcCapacitance",
                       {{"F", "1"}, {"X", "14535"}},
                       "0.011",
                       "标准值：\n"
                       "E6：0.010 uF（-8.67%），X = 15,915.508 Ω，最接近\n"
                       "　　±20%：13,262.923 … 19,894.385 Ω\n"
                       "E6：0.015 uF（+36.99%），X = 10,610.339 Ω\n"
                       "　　±20%：8,841.949 … 13,262.923 Ω\n"
                       "E6 两只串联：0.022、0.022 uF = 0.011 uF（+0.46%），X = 14,468.643 Ω\n"
                       "　　±20%：12,057.203 … 18,085.804 Ω\n"
                       "E6 三只：（0.0068 并 0.015）串 0.022 uF = 0.0109 uF（-0.000092%），X = 14,535.013 Ω\n"
                       "　　±20%：12,112.511 … 18,168.767 Ω\n"
                       "E12：0.010 uF（-8.67%），X = 15,915.508 Ω，最接近\n"
                       "　　±10%：14,468.643 … 17,683.898 Ω\n"
                       "E12：0.012 uF（+9.59%），X = 13,262.923 Ω\n"
                       "　　±10%：12,057.203 … 14,736.581 Ω\n"
                       "E12 两只串联：0.012、0.120 uF = 0.011 uF（-0.37%），X = 14,589.215 Ω\n"
                       "　　±10%：13,262.923 … 16,210.239 Ω\n"
                       "E12 三只：（0.0068 并 0.015）串 0.022 uF = 0.0109 uF（-0.000092%），X = 14,535.013 Ω\n"
                       "　　±10%：13,213.648 … 16,150.015 Ω",
                       {"F", "X"}},
        SuggestionCase{"C1 of microfarads made of two in parallel",
                       "CalcCapacitance",
                       {{"F", "1"}, {"X", "49.7"}},
                       "3.202",
                       "标准值：\n"
                       "E6：2.200 uF（-31.30%），X = 72.343 Ω\n"
                       "　　±20%：60.286 … 90.429 Ω\n"
                       "E6：3.300 uF（+3.05%），X = 48.229 Ω，最接近\n"
                       "　　±20%：40.191 … 60.286 Ω\n"
                       "E6 两只并联：1.000、2.200 uF = 3.200 uF（-0.07%），X = 49.736 Ω\n"
                       "　　±20%：41.447 … 62.170 Ω\n"
                       "E6 三只：0.0022 并 1.000 并 2.200 uF = 3.2022 uF（-0.0036%），X = 49.702 Ω\n"
                       "　　±20%：41.418 … 62.127 Ω\n"
                       "E12：2.700 uF（-15.69%），X = 58.946 Ω\n"
                       "　　±10%：53.588 … 65.496 Ω\n"
                       "E12：3.300 uF（+3.05%），X = 48.229 Ω，最接近\n"
                       "　　±10%：43.844 … 53.588 Ω\n"
                       "E12 两只并联：1.000、2.200 uF = 3.200 uF（-0.07%），X = 49.736 Ω\n"
                       "　　±10%：45.215 … 55.262 Ω\n"
                       "E12 三只：（8.200 并 100.000）串 3.300 uF = 3.202 uF（+0.00051%），X = 49.700 Ω\n"
                       "　　±10%：45.182 … 55.222 Ω",
                       {"F", "X"}}),
    NameRowsByWhy());

// The value comes in directly with Vin 0, where the divider answers with a message. The single
// values and the E96 sum are still offered, but without a Vout or a spread. 47 is itself in E24,
// so E24 has one line, 0.00% off.
TEST(StandardSuggestionTest, TheVoutIsLeftOutWhereTheDividerAnswersWithAMessage) {
    const Fields fields{{"Vin", "0"}, {"Vout", "5"}, {"Text1", "47.00"}, {"Text2", "47"}};
    const auto suggestion =
        SuggestStandardValues(calculation::CalcDividerR1, {field::Text1, "47.00", 47.0}, TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    // No pair either: with no Vin there is no Vout to come near.
    EXPECT_EQ(suggestion->text,
              "标准值：\n"
              "E24：47.00 KΩ（0.00%），最接近\n"
              "E96：46.40 KΩ（-1.28%）\n"
              "E96：47.50 KΩ（+1.06%），最接近\n"
              "E96 两只串联：22.10 + 24.90 KΩ = 47.00 KΩ（0.00%）");
}

// One extreme divider for CalcDividerR1; three picks which list of kinds is expected.
struct FiniteCase {
    const char* why;
    Fields reads;  // CalcDividerR1's
    bool three;    // whether three parts come nearer than two in each series
};

void PrintTo(const FiniteCase& c, std::ostream* out) { *out << c.why; }

class StandardSuggestionFiniteTest : public testing::TestWithParam<FiniteCase> {};

// Each of these asks for a Vout so far below Vin that the best pair's
// deviation from it lies beyond the largest double.
TEST_P(StandardSuggestionFiniteTest, AChoiceWithANumberBeyondTheDoubleRangeIsLeftOutAndTheRestStands) {
    const FiniteCase& c = GetParam();
    // The written text joins the fields, as after a run in the window.
    const SetFieldText written = WrittenBy(calculation::CalcDividerR1, c.reads);
    Fields fields = c.reads;
    fields[std::string(written.field.Spelling())] = written.text;
    const auto suggestion = SuggestStandardValues(calculation::CalcDividerR1, written, TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    std::vector<ChoiceKind> kinds;
    for (const StandardChoice& choice : suggestion->choices) {
        kinds.push_back(choice.kind);
        // Every number a choice carries must be finite, not just its line: parts, value, deviation
        // and what it gives.
        std::vector<double> numbers = choice.parts;
        numbers.insert(numbers.end(), {choice.value, choice.deviation});
        if (choice.gives) numbers.push_back(choice.gives->value);
        for (const double number : numbers) EXPECT_TRUE(std::isfinite(number)) << choice.line;
    }
    using enum ChoiceKind;
    // Neither list holds a Pair or a Leg. Each series keeps its two neighbours and its
    // combination, and a three-part choice where three says so.
    const auto expected = GetParam().three
                              ? std::vector<ChoiceKind>{Below, Above, Combination, Three, Below, Above, Combination, Three}
                              : std::vector<ChoiceKind>{Below, Above, Combination, Below, Above, Combination};
    EXPECT_EQ(kinds, expected);
    // The text must not spell a non-finite number either.
    for (const char* word : {"inf", "nan"}) EXPECT_EQ(suggestion->text.find(word), std::string::npos) << word;
}

// With Vout and R2 both 3.7e-315, R1 = R2 × (Vin − Vout)/Vout comes back to about 3.7 KΩ. 4e-312
// and 1e-319 are subnormal, and the second Vin lies just below the largest double, about
// 1.7977e308.
INSTANTIATE_TEST_SUITE_P(
    Divider, StandardSuggestionFiniteTest,
    testing::Values(FiniteCase{"a subnormal Vout", {{"Vin", "3.7"}, {"Vout", "3.7e-315"}, {"Text2", "3.7e-315"}}, false},
                    FiniteCase{"a Vin near the largest double over millivolts",
                               {{"Vin", "1.79769313486231e308"}, {"Vout", "0.0004249"}, {"Text2", "4e-312"}}, true},
                    FiniteCase{"a Vin hundreds of decades above the Vout",
                               {{"Vin", "4.7e269"}, {"Vout", "9.99e-52"}, {"Text2", "1e-319"}}, true}),
    NameRowsByWhy());

// Every catalog calculation is checked: the six listed offer exactly the field shown, and any
// other must offer none.
TEST(StandardSuggestionTest, OnlyResistancesAndTheCapacitanceAreOffered) {
    const std::map<std::string_view, std::vector<std::string_view>> offered{
        {"CalcParallelR1", {"R1"}},     {"CalcParallelR2", {"R2"}},     {"CalcParallel", {"R并"}},
        {"CalcDividerR1", {"Text1"}},   {"CalcDividerR2", {"Text2"}},   {"CalcCapacitance", {"C1"}},
    };
    for (const Calculation& calculation : Calculations()) {
        const auto found = offered.find(calculation.name.Spelling());
        const std::vector<std::string_view> expected =
            found == offered.end() ? std::vector<std::string_view>{} : found->second;
        EXPECT_EQ(Spellings(StandardValueFields(calculation.name)), expected) << calculation.name.Spelling();
    }
}

// 0, a negative, infinity and NaN each yield no suggestion, though the fields around them would
// otherwise allow one.
TEST(StandardSuggestionTest, NoneForAValueThatIsNotAboveZeroOrAFieldNotOffered) {
    const Fields fields{{"Vin", "12"}, {"Vout", "6.00"}, {"Text1", "47"}, {"Text2", "47"}};
    const double infinity = std::numeric_limits<double>::infinity();
    for (const double value : {0.0, -1.0, infinity, std::nan("")}) {
        // The text 0.00 is shared and only the value varies, so the value alone decides.
        const SetFieldText written{field::Text1, "0.00", value};
        EXPECT_EQ(SuggestStandardValues(calculation::CalcDividerR1, written, TextsOf(fields)), std::nullopt) << value;
    }
    // A text with no value behind it is no computed result.
    EXPECT_EQ(SuggestStandardValues(calculation::CalcDividerR1, {field::Text1, "47.00"}, TextsOf(fields)),
              std::nullopt);
    // Vout is written by CalcDividerVout but is no part value, so nothing is offered.
    EXPECT_EQ(SuggestStandardValues(calculation::CalcDividerVout, {field::Vout, "6.00", 6.0}, TextsOf(fields)),
              std::nullopt);
    // Text2 is not the field CalcDividerR1 writes, so a value for it is refused even though it is
    // positive.
    EXPECT_EQ(SuggestStandardValues(calculation::CalcDividerR1, {field::Text2, "47.00", 47.0}, TextsOf(fields)),
              std::nullopt);
    // 0.04 Ω lies below the least resistor offered, 0.1 Ω, and so do the
    // series values around it: neither two parts nor a pair are offered.
    EXPECT_EQ(SuggestStandardValues(calculation::CalcDividerR1, {field::Text1, "0.00", 0.00004}, TextsOf(fields)),
              std::nullopt);
}

TEST(StandardSuggestionTest, SeriesValuesThePatternCannotShowAreOfferedAndWrittenAsTheirShortestDecimal) {
    // R并 0.43 shows "0.43"; E96's 0.422 and 0.432 would show "0.42" and
    // "0.43", and are written in full.
    const Fields parallel{{"R1", "0.86"}, {"R2", "0.86"}};
    // 0.86 ∥ 0.86 = 0.43, which the field shows as 0.43.
    const SetFieldText rp = WrittenBy(calculation::CalcParallel, parallel);
    // Passing a series list replaces the defaults, so choices[0] and [1] are E96's two neighbours.
    const ESeries e96[] = {ESeries::E96};
    const auto offer = SuggestStandardValues(calculation::CalcParallel, rp, TextsOf(parallel), e96);
    ASSERT_TRUE(offer.has_value());
    ASSERT_GE(offer->choices.size(), 2u);
    // 0.422 is (0.422 − 0.43)/0.43 = −1.86% off and 0.432 is +0.47%, so the upper one is nearest.
    EXPECT_EQ(offer->choices[0].line, "E96：0.422（-1.86%）");
    EXPECT_EQ(offer->choices[1].line, "E96：0.432（+0.47%），最接近");
    // The write carries the series value exactly, not the 0.43 the field showed.
    EXPECT_EQ(offer->choices[1].writes, (std::vector<SetFieldText>{{field::RParallel, "0.432", 0.432}}));
    // C1 for 33,863 Ω at 1 KHz is 4.70 nF and shows "0.005"; E6's 3.3 and
    // 4.7 nF are written in uF as "0.0033" and "0.0047".
    Fields capacitor{{"F", "1"}, {"X", "33863"}};
    // C1 = 1/(2π × 1000 Hz × 33863 Ω) ≈ 4.70e-9 F, 0.0047 uF, which the field rounds to 0.005.
    const SetFieldText c1 = WrittenBy(calculation::CalcCapacitance, capacitor);
    ASSERT_EQ(c1.text, "0.005");
    // The written text goes into the fields as the window would hold it.
    capacitor["C1"] = c1.text;
    const ESeries e6[] = {ESeries::E6};
    const auto c1Offer = SuggestStandardValues(calculation::CalcCapacitance, c1, TextsOf(capacitor), e6);
    ASSERT_TRUE(c1Offer.has_value());
    ASSERT_GE(c1Offer->choices.size(), 2u);
    // E6's neighbours of 4.69997 nF are 3.3 and 4.7 nF, written in uF.
    EXPECT_EQ(c1Offer->choices[0].writes, (std::vector<SetFieldText>{{field::C1, "0.0033", 0.0033}}));
    EXPECT_EQ(c1Offer->choices[1].writes, (std::vector<SetFieldText>{{field::C1, "0.0047", 0.0047}}));
    // 4.7 nF lies about 0.00064% above, so it is the nearer.
    EXPECT_TRUE(c1Offer->choices[1].nearest);
}

TEST(StandardSuggestionTest, EachChoiceIsWrittenAsTheCalculationWritesItsResult) {
    const Fields reads{{"Vin", "12"}, {"Vout", "0.01"}, {"Text2", "1"}};
    // R1 = 1 × (12 − 0.01)/0.01 = 1199 KΩ, written 1,199.00 with grouping.
    const SetFieldText written = WrittenBy(calculation::CalcDividerR1, reads);
    Fields fields = reads;
    fields["Text1"] = written.text;
    const auto suggestion = SuggestStandardValues(calculation::CalcDividerR1, written, TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    // A single value writes R1, a pair R1 and R2; two or three parts joined,
    // and a divider with a leg of two, nothing.
    std::vector<std::vector<std::pair<std::string, std::string>>> writes;
    for (const StandardChoice& choice : suggestion->choices) {
        auto& w = writes.emplace_back();
        for (const SetFieldText& set : choice.writes) {
            w.emplace_back(set.field.Spelling(), set.text);
            // Each written value equals what ValueOf reads from its own text, so 1,200.00 carries
            // 1200.
            EXPECT_EQ(set.value, ValueOf(set.text)) << set.text;
        }
    }
    using W = std::vector<std::pair<std::string, std::string>>;
    // Ten choices in line order: E24 below, above, three parts, pair and leg, then E96 below,
    // above, two-part sum, pair and leg. Only single values and pairs write, and a pair writes R1
    // then R2.
    EXPECT_EQ(writes, (std::vector<W>{{{"Text1", "1,100.00"}},
                                      {{"Text1", "1,200.00"}},
                                      {},
                                      {{"Text1", "1,200.00"}, {"Text2", "1.00"}},
                                      {},
                                      {{"Text1", "1,180.00"}},
                                      {{"Text1", "1,210.00"}},
                                      {},
                                      {{"Text1", "1,650.00"}, {"Text2", "1.37"}},
                                      {}}));
}

// The worked divider: Vin 12, Vout 5 and R2 47 give R1 = 65.8. The numbers
// were worked out apart from the program with exact fractions: 68 is
// 1100/329 % above 65.8 and gives Vout = 564/115; 68 ∥ 2000 is 34000/517,
// -9300/170093 % off, and gives 97196/19433; R1 51 and R2 36 give 144/29,
// -20/29 % off the 5 V asked for. A deviation is the difference of two
// nearby numbers: in doubles it keeps the error of 65.8's binary form, less
// than 1e-14 %, and is held to 1e-12 %, far below the hundredth a line shows.
TEST(StandardSuggestionTest, EachChoiceSaysWhatItIsMadeOfAndWhatItGives) {
    const Fields fields{{"Vin", "12"}, {"Vout", "5"}, {"Text1", "65.80"}, {"Text2", "47"}};
    const auto suggestion =
        SuggestStandardValues(calculation::CalcDividerR1, {field::Text1, "65.80", 65.8}, TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    // computed is the value the suggestion started from, exactly.
    EXPECT_EQ(suggestion->computed, 65.8);
    // E24 gives six choices and E96 four, as the first table row lists.
    ASSERT_EQ(suggestion->choices.size(), 10u);

    // choices[1] is E24's upper neighbour; index 0 is the lower, 62.
    const StandardChoice& above = suggestion->choices[1];
    EXPECT_EQ(above.kind, ChoiceKind::Above);
    // A single value is one part with no join.
    EXPECT_EQ(above.parts, std::vector<double>{68});
    EXPECT_EQ(above.join, std::nullopt);
    EXPECT_NEAR(above.deviation, 3.3434650455927052, 1e-12);
    EXPECT_TRUE(above.nearest);
    ASSERT_TRUE(above.gives.has_value());
    EXPECT_EQ(above.gives->field.Spelling(), "Vout");
    EXPECT_DOUBLE_EQ(above.gives->value, 4.9043478260869565);

    // Two parts in parallel: 68 × 2000/2068 = 65.764 KΩ.
    const StandardChoice& two = suggestion->choices[2];
    EXPECT_EQ(two.series, ESeries::E24);
    EXPECT_EQ(two.kind, ChoiceKind::Combination);
    EXPECT_EQ(two.parts, (std::vector<double>{68, 2000}));
    EXPECT_EQ(two.join, Join::Parallel);
    EXPECT_DOUBLE_EQ(two.value, 65.764023210831721);
    EXPECT_NEAR(two.deviation, -0.054675971380362508, 1e-12);
    // nearest is false though this deviates less than 68 does: it marks the nearer neighbour, not
    // the nearest choice.
    EXPECT_FALSE(two.nearest);
    ASSERT_TRUE(two.gives.has_value());
    EXPECT_DOUBLE_EQ(two.gives->value, 5.0015952246179180);
    // A combination writes no field.
    EXPECT_TRUE(two.writes.empty());

    // 6.8 + 20 + 39 is 65.8 exactly; with each ±5%, R1 lies from 62.51 to
    // 69.09 and Vout from 564/116.09 to 564/109.51.
    const StandardChoice& three = suggestion->choices[3];
    EXPECT_EQ(three.kind, ChoiceKind::Three);
    EXPECT_EQ(three.parts, (std::vector<double>{6.8, 20, 39}));
    // network spells how three parts are wired: here all three in series.
    EXPECT_EQ(three.network, "a+b+c");
    EXPECT_EQ(three.join, std::nullopt);
    EXPECT_NEAR(three.value, 65.8, 1e-12);
    EXPECT_TRUE(three.writes.empty());
    ASSERT_TRUE(three.spread.has_value());
    // The low Vout comes from the highest R1, 69.09, since Vout falls as R1 rises.
    EXPECT_NEAR(three.spread->low, 564 / 116.09, 1e-12);
    EXPECT_NEAR(three.spread->high, 564 / 109.51, 1e-12);

    const StandardChoice& pair = suggestion->choices[4];
    EXPECT_EQ(pair.kind, ChoiceKind::Pair);
    // A pair's parts are R1 then R2.
    EXPECT_EQ(pair.parts, (std::vector<double>{51, 36}));
    // For a pair, value is the Vout it gives, 12 × 36/(51 + 36) = 144/29 V. Its deviation is taken
    // from the 5 V asked for, not from 65.8.
    EXPECT_DOUBLE_EQ(pair.value, 4.9655172413793103);
    EXPECT_NEAR(pair.deviation, -0.68965517241379310, 1e-12);
    ASSERT_TRUE(pair.gives.has_value());
    EXPECT_EQ(pair.gives->field.Spelling(), "Vout");
    EXPECT_EQ(pair.gives->value, pair.value);
    // R1 and R2 each ±5%: 12 × 34.2 / (53.55 + 34.2) to 12 × 37.8 / (48.45 + 37.8).
    ASSERT_TRUE(pair.spread.has_value());
    // The low end needs R1 high and R2 low: 51 × 1.05 = 53.55 over 36 × 0.95 = 34.2.
    EXPECT_NEAR(pair.spread->low, 12 * 34.2 / 87.75, 1e-12);
    EXPECT_NEAR(pair.spread->high, 12 * 37.8 / 86.25, 1e-12);

    // R1 56 and R2 20 + 20 give 12 × 40 / 96 = 5 V exactly.
    const StandardChoice& leg = suggestion->choices[5];
    // A Leg lists R1's single part first, then the two parts of the leg network names, joined as
    // join says.
    EXPECT_EQ(leg.kind, ChoiceKind::Leg);
    EXPECT_EQ(leg.parts, (std::vector<double>{56, 20, 20}));
    EXPECT_EQ(leg.join, Join::Series);
    EXPECT_EQ(leg.network, "R2");
    EXPECT_TRUE(leg.writes.empty());
    EXPECT_NEAR(leg.deviation, 0, 1e-12);

    // Indexes 6 and 7 are E96's neighbours, so 8 is its two-part sum, 30.1 + 35.7 = 65.8.
    const StandardChoice& sum = suggestion->choices[8];
    EXPECT_EQ(sum.series, ESeries::E96);
    EXPECT_EQ(sum.parts, (std::vector<double>{30.1, 35.7}));
    EXPECT_EQ(sum.join, Join::Series);
}

// What a line copies is what a parts list needs: the parts as the line
// writes them, joined as they are wired, without the unit.
TEST(StandardSuggestionTest, EachLineCopiesItsParts) {
    // Runs the calculation, puts its text back into the fields and collects each choice's copied
    // string in line order.
    const auto copied = [](CalculationName calculation, const Fields& reads) {
        const SetFieldText written = WrittenBy(calculation, reads);
        Fields fields = reads;
        fields[std::string(written.field.Spelling())] = written.text;
        const auto suggestion = SuggestStandardValues(calculation, written, TextsOf(fields));
        std::vector<std::string> lines;
        for (const StandardChoice& choice : suggestion->choices) lines.push_back(choice.copied);
        return lines;
    };
    // Copied strings keep the parts as their lines write them, with grouping, joined by + or ∥.
    // They drop the unit, the deviation and what the choice gives; a pair or leg names R1 and R2.
    EXPECT_EQ(copied(calculation::CalcDividerR1, {{"Vin", "12"}, {"Vout", "5"}, {"Text2", "47"}}),
              (std::vector<std::string>{"62.00", "68.00", "68.00 ∥ 2,000.00", "6.80 + 20.00 + 39.00",
                                        "R1 = 51.00，R2 = 36.00", "R1 = 56.00，R2 = 20.00 + 20.00", "64.90", "66.50",
                                        "30.10 + 35.70", "R1 = 66.50，R2 = 47.50"}));
    // Index 3 is E24's three-part choice, bracketed where a series pair sits inside a parallel.
    EXPECT_EQ(copied(calculation::CalcDividerR2, {{"Vin", "12"}, {"Vout", "1"}, {"Text1", "11.5"}})[3],
              "（0.75 + 2.70）∥ 1.50");
    // Index 4 is E24's leg, with R2 built as a parallel pair.
    EXPECT_EQ(copied(calculation::CalcDividerR2, {{"Vin", "12"}, {"Vout", "5"}, {"Text1", "10"}})[4],
              "R1 = 10.00，R2 = 7.50 ∥ 150.00");
}

// Capacitances in parallel add: 1 + 2.2 = 3.2 uF, where two resistors in parallel would come to
// less than either.
TEST(StandardSuggestionTest, CapacitorsAddUpInParallel) {
    const Fields fields{{"F", "1"}, {"X", "49.7"}, {"C1", "3.202"}};
    const auto suggestion = SuggestStandardValues(calculation::CalcCapacitance,
                                                  WrittenBy(calculation::CalcCapacitance, fields), TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    const StandardChoice& two = suggestion->choices[2];
    EXPECT_EQ(two.parts, (std::vector<double>{1, 2.2}));
    EXPECT_EQ(two.join, Join::Parallel);
    EXPECT_DOUBLE_EQ(two.value, 3.2);
}

TEST(StandardSuggestionTest, AnySeriesCanBeAskedFor) {
    const Fields fields{{"Vin", "12"}, {"Vout", "5"}, {"Text1", "65.80"}, {"Text2", "47"}};
    // A series given explicitly replaces the defaults, so every choice is E192.
    const std::array<ESeries, 1> e192{ESeries::E192};
    const auto suggestion =
        SuggestStandardValues(calculation::CalcDividerR1, {field::Text1, "65.80", 65.8}, TextsOf(fields), e192);
    ASSERT_TRUE(suggestion.has_value());
    // 65.8 lies between E192's 65.7 and 66.5.
    EXPECT_EQ(suggestion->text.substr(0, suggestion->text.find("\nE192 ")),
              "标准值：\n"
              "E192：65.70 KΩ（-0.15%），Vout = 5.00 V，±0.5%：4.99 … 5.02 V，最接近\n"
              "E192：66.50 KΩ（+1.06%），Vout = 4.97 V，±0.5%：4.95 … 4.98 V");
    for (const StandardChoice& choice : suggestion->choices) EXPECT_EQ(choice.series, ESeries::E192);
    // OfferedSeries gives the default series for a field: two for R1, E6 then E12 for C1, and none
    // for Beta.
    EXPECT_EQ(OfferedSeries(calculation::CalcDividerR1, field::Text1).size(), 2u);
    EXPECT_EQ(OfferedSeries(calculation::CalcCapacitance, field::C1)[1], ESeries::E12);
    EXPECT_TRUE(OfferedSeries(calculation::CalcBeta, field::Beta).empty());
    // PartKindOf tells resistors from capacitors and has no kind for Beta; DefaultSeries then maps
    // each kind to its pair of series.
    EXPECT_EQ(PartKindOf(calculation::CalcDividerR2, field::Text2), PartKind::Resistor);
    EXPECT_EQ(PartKindOf(calculation::CalcParallel, field::RParallel), PartKind::Resistor);
    EXPECT_EQ(PartKindOf(calculation::CalcCapacitance, field::C1), PartKind::Capacitor);
    EXPECT_EQ(PartKindOf(calculation::CalcBeta, field::Beta), std::nullopt);
    EXPECT_EQ(std::vector(DefaultSeries(PartKind::Resistor).begin(), DefaultSeries(PartKind::Resistor).end()),
              (std::vector<ESeries>{ESeries::E24, ESeries::E96}));
    EXPECT_EQ(std::vector(DefaultSeries(PartKind::Capacitor).begin(), DefaultSeries(PartKind::Capacitor).end()),
              (std::vector<ESeries>{ESeries::E6, ESeries::E12}));
}

// One percentage and the exact text DeviationText must make of it.
struct DeviationCase {
    const char* why;
    double percent;
    const char* text;
};

// Prints a row by its why in gtest's messages.
void PrintTo(const DeviationCase& c, std::ostream* out) { *out << c.why; }

class DeviationTextTest : public testing::TestWithParam<DeviationCase> {};

TEST_P(DeviationTextTest, ShowsHowNearAndWhichWay) {
    EXPECT_EQ(DeviationText(GetParam().percent), GetParam().text);
}

// From a hundredth up, two decimals with grouping and an explicit sign, including values that
// round up to 0.01. Below that, two significant digits, a trailing zero kept. 5e-11 % shows 0.00%
// with no sign, while 2e-10 % still shows its digits.
INSTANTIATE_TEST_SUITE_P(
    Percent, DeviationTextTest,
    testing::Values(DeviationCase{"two decimals above", 3.3434650455927052, "+3.34%"},
                    DeviationCase{"two decimals below, grouped", -1234.5678, "-1,234.57%"},
                    DeviationCase{"a hundredth exactly keeps two decimals", 0.01, "+0.01%"},
                    DeviationCase{"two significant digits below a hundredth", 0.0016, "+0.0016%"},
                    DeviationCase{"two significant digits below, rounded", -0.00123456, "-0.0012%"},
                    DeviationCase{"a trailing zero is a digit", 0.005, "+0.0050%"},
                    DeviationCase{"rounding up to a hundredth shows two decimals", 0.00996, "+0.01%"},
                    DeviationCase{"just under a hundredth", -0.009949, "-0.0099%"},
                    DeviationCase{"far below, still two digits", 2e-10, "+0.00000000020%"},
                    DeviationCase{"within a millionth of a millionth is none", 5e-11, "0.00%"},
                    DeviationCase{"none below either", -5e-11, "0.00%"},
                    DeviationCase{"exactly none", 0.0, "0.00%"}),
    NameRowsByWhy());

}  // namespace
}  // namespace elcalc
