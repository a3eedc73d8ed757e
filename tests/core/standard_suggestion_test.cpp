#include <gtest/gtest.h>

#include "row_name.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "calc/catalog.h"
#include "calc/standard_suggestion.h"

namespace elcalc {
namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

FieldTextOf TextsOf(const Fields& fields) {
    return [&fields](std::string_view name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
}

struct SuggestionCase {
    const char* why;
    const char* calculation;
    const char* field;
    Fields fields;  // as they stand after the calculation wrote the field
    std::string text;
    std::vector<std::string> dependsOn;
};

void PrintTo(const SuggestionCase& c, std::ostream* out) { *out << c.why; }

class StandardSuggestionTest : public testing::TestWithParam<SuggestionCase> {};

TEST_P(StandardSuggestionTest, OffersTheNeighboursWithWhatEachGives) {
    const SuggestionCase& c = GetParam();
    const auto suggestion = SuggestStandardValues(c.calculation, c.field, TextsOf(c.fields));
    ASSERT_TRUE(suggestion.has_value());
    EXPECT_EQ(suggestion->field, c.field);
    EXPECT_EQ(suggestion->text, c.text);
    EXPECT_EQ(suggestion->dependsOn, c.dependsOn);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StandardSuggestionTest,
    testing::Values(
        SuggestionCase{"divider R1 with the Vout each gives",
                       "CalcDividerR1",
                       "Text1",
                       {{"Vin", "12"}, {"Vout", "5"}, {"Text1", "65.80"}, {"Text2", "47"}},
                       "标准值：\n"
                       "E24：62.00 KΩ（-5.78%），Vout = 5.17 V\n"
                       "E24：68.00 KΩ（+3.34%），Vout = 4.90 V，最接近\n"
                       "E96：64.90 KΩ（-1.37%），Vout = 5.04 V\n"
                       "E96：66.50 KΩ（+1.06%），Vout = 4.97 V，最接近",
                       {"Vin", "Text2"}},
        SuggestionCase{"divider R2 reads R1 as it stands",
                       "CalcDividerR2",
                       "Text2",
                       {{"Vin", "12"}, {"Vout", "5"}, {"Text1", "10"}, {"Text2", "7.14"}},
                       "标准值：\n"
                       "E24：6.80 KΩ（-4.76%），Vout = 4.86 V，最接近\n"
                       "E24：7.50 KΩ（+5.04%），Vout = 5.14 V\n"
                       "E96：6.98 KΩ（-2.24%），Vout = 4.93 V\n"
                       "E96：7.15 KΩ（+0.14%），Vout = 5.00 V，最接近",
                       {"Vin", "Text1"}},
        SuggestionCase{"a grouped divider result",
                       "CalcDividerR1",
                       "Text1",
                       {{"Vin", "12"}, {"Vout", "0.01"}, {"Text1", "1,199.00"}, {"Text2", "1"}},
                       "标准值：\n"
                       "E24：1,100.00 KΩ（-8.26%），Vout = 0.01 V\n"
                       "E24：1,200.00 KΩ（+0.08%），Vout = 0.01 V，最接近\n"
                       "E96：1,180.00 KΩ（-1.58%），Vout = 0.01 V\n"
                       "E96：1,210.00 KΩ（+0.92%），Vout = 0.01 V，最接近",
                       {"Vin", "Text2"}},
        SuggestionCase{"parallel R1 with the R并 each gives, without a unit",
                       "CalcParallelR1",
                       "R1",
                       {{"R1", "15.00"}, {"R2", "10"}, {"R并", "6"}},
                       "标准值：\n"
                       "E24：15.00（0.00%），R并 = 6.00，最接近\n"
                       "E96：15.00（0.00%），R并 = 6.00，最接近",
                       {"R2"}},
        SuggestionCase{"parallel R2 reads R1 as it stands",
                       "CalcParallelR2",
                       "R2",
                       {{"R1", "10"}, {"R2", "6.67"}, {"R并", "4"}},
                       "标准值：\n"
                       "E24：6.20（-7.05%），R并 = 3.83\n"
                       "E24：6.80（+1.95%），R并 = 4.05，最接近\n"
                       "E96：6.65（-0.30%），R并 = 3.99，最接近\n"
                       "E96：6.81（+2.10%），R并 = 4.05",
                       {"R1"}},
        SuggestionCase{"R并 is itself the quantity solved for",
                       "CalcParallel",
                       "R并",
                       {{"R1", "10"}, {"R2", "10"}, {"R并", "5.00"}},
                       "标准值：\n"
                       "E24：4.70（-6.00%）\n"
                       "E24：5.10（+2.00%），最接近\n"
                       "E96：4.99（-0.20%），最接近\n"
                       "E96：5.11（+2.20%）",
                       {}},
        SuggestionCase{"C1 in E6 and E12 with the reactance at F",
                       "CalcCapacitance",
                       "C1",
                       {{"F", "70"}, {"X", "0.23"}, {"C1", "9.885"}},
                       "标准值：\n"
                       "E6：6.800 uF（-31.21%），X = 0.334 Ω\n"
                       "E6：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n"
                       "E12：8.200 uF（-17.05%），X = 0.277 Ω\n"
                       "E12：10.000 uF（+1.16%），X = 0.227 Ω，最接近",
                       {"F"}},
        SuggestionCase{"nanofarads in uF",
                       "CalcCapacitance",
                       "C1",
                       {{"F", "70"}, {"X", "100"}, {"C1", "0.023"}},
                       "标准值：\n"
                       "E6：0.022 uF（-4.35%），X = 103.347 Ω，最接近\n"
                       "E6：0.033 uF（+43.48%），X = 68.898 Ω\n"
                       "E12：0.022 uF（-4.35%），X = 103.347 Ω，最接近\n"
                       "E12：0.027 uF（+17.39%），X = 84.209 Ω",
                       {"F"}},
        SuggestionCase{"values the pattern cannot show are left out",
                       "CalcDividerR1",
                       "Text1",
                       {{"Vin", "12"}, {"Vout", "5"}, {"Text1", "0.12"}, {"Text2", "47"}},
                       "标准值：\n"
                       "E24：0.12 KΩ（0.00%），Vout = 11.97 V，最接近",
                       {"Vin", "Text2"}},
        SuggestionCase{"the Vout left out where the divider answers with a message",
                       "CalcDividerR1",
                       "Text1",
                       {{"Vin", "0"}, {"Vout", "5"}, {"Text1", "47.00"}, {"Text2", "47"}},
                       "标准值：\n"
                       "E24：47.00 KΩ（0.00%），最接近\n"
                       "E96：46.40 KΩ（-1.28%）\n"
                       "E96：47.50 KΩ（+1.06%），最接近",
                       {"Vin", "Text2"}}),
    NameRowsByWhy());

TEST(StandardSuggestionTest, OnlyResistancesAndTheCapacitanceAreOffered) {
    const std::map<std::string_view, std::vector<std::string_view>> offered{
        {"CalcParallelR1", {"R1"}},     {"CalcParallelR2", {"R2"}},     {"CalcParallel", {"R并"}},
        {"CalcDividerR1", {"Text1"}},   {"CalcDividerR2", {"Text2"}},   {"CalcCapacitance", {"C1"}},
    };
    for (const Calculation& calculation : Calculations()) {
        const auto found = offered.find(calculation.name);
        const std::vector<std::string_view> expected =
            found == offered.end() ? std::vector<std::string_view>{} : found->second;
        EXPECT_EQ(StandardValueFields(calculation.name), expected) << calculation.name;
    }
}

TEST(StandardSuggestionTest, NoneForAValueThatIsNotAboveZeroOrAFieldNotOffered) {
    for (const char* text : {"0.00", "-1.00", "", "abc"}) {
        const Fields fields{{"Vin", "12"}, {"Text1", text}, {"Text2", "47"}};
        EXPECT_EQ(SuggestStandardValues("CalcDividerR1", "Text1", TextsOf(fields)), std::nullopt) << text;
    }
    const Fields fields{{"Vin", "12"}, {"Vout", "6.00"}, {"Text1", "47"}, {"Text2", "47"}};
    EXPECT_EQ(SuggestStandardValues("CalcDividerVout", "Vout", TextsOf(fields)), std::nullopt);
    EXPECT_EQ(SuggestStandardValues("CalcDividerR1", "Text2", TextsOf(fields)), std::nullopt);
    // 4 Ω in KΩ shows as "0.00": no series value around it can be written.
    const Fields tiny{{"Vin", "12"}, {"Text1", "0.004"}, {"Text2", "47"}};
    EXPECT_EQ(SuggestStandardValues("CalcDividerR1", "Text1", TextsOf(tiny)), std::nullopt);
}

TEST(StandardSuggestionTest, EachChoiceIsWrittenAsTheCalculationWritesItsResult) {
    const Fields fields{{"Vin", "12"}, {"Vout", "0.01"}, {"Text1", "1,199.00"}, {"Text2", "1"}};
    const auto suggestion = SuggestStandardValues("CalcDividerR1", "Text1", TextsOf(fields));
    ASSERT_TRUE(suggestion.has_value());
    std::vector<std::string> texts;
    std::vector<double> values;
    for (const StandardChoice& choice : suggestion->choices) {
        texts.push_back(choice.text);
        values.push_back(choice.value);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1,100.00", "1,200.00", "1,180.00", "1,210.00"}));
    EXPECT_EQ(values, (std::vector<double>{1100, 1200, 1180, 1210}));
}

}  // namespace
}  // namespace elcalc
