// Under a locale whose decimal mark is a comma, every number a result's
// account writes still has a point: the account is the same text, line for
// line, as under the "C" locale. The test runs with LOCPATH naming a
// directory that holds a generated de_DE.UTF-8, and fails unless that locale
// really writes a comma.

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/account.h"
#include "calc/catalog.h"

namespace elcalc {
namespace {

struct Request {
    const char* calculation;
    std::vector<std::string> texts;
};

// Results that tell what follows, a value their pattern hides, how a
// free-text field was read, and standard values with small deviations.
const std::vector<Request> kRequests{
    {"CalcTimeConstant", {"4.7", "10"}},     {"CalcTimeConstant", {"4k7", "100n"}},
    {"CalcDividerVout", {"12", "47", "47"}}, {"CalcDividerR1", {"12", "5", "47"}},
    {"CalcDividerR2", {"12", "1", "11.5"}},  {"CalcLcSeries", {"10", "10"}},
    {"CalcRlcParallel", {"10", "10", "0.5"}}, {"CalcCapacitance", {"1", "33863"}},
    {"CalcCapacitance", {"1", "14535"}},     {"CalcParallel", {"0.001", "0.002"}},
    {"CalcParallelR1", {"47", "20"}},        {"CalcBeta", {"1", "3000"}},
};

// The account of each request as the program shows it, a line each.
std::vector<std::string> AccountTexts() {
    std::vector<std::string> texts;
    for (const Request& request : kRequests) {
        const Calculation* calculation = CalculationNamed(request.calculation);
        const std::vector<std::string_view> views(request.texts.begin(), request.texts.end());
        const auto textOf = [&](FieldName field) {
            for (std::size_t i = 0; i < calculation->reads.size(); ++i) {
                if (calculation->reads[i] == field) return request.texts[i];
            }
            return std::string();
        };
        for (const ResultAccount& account : AccountsOf(calculation->name, textOf, calculation->run(views))) {
            if (account.explanation) {
                for (const std::string& line : ExplanationLines(*account.explanation)) texts.push_back(line);
            }
            if (account.standard) texts.push_back(account.standard->text);
        }
    }
    return texts;
}

TEST(DecimalCommaTest, TheAccountIsWrittenWithPoints) {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const std::vector<std::string> withPoints = AccountTexts();
    ASSERT_FALSE(withPoints.empty());

    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "LOCPATH must name a generated de_DE.UTF-8";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const std::vector<std::string> underComma = AccountTexts();
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(underComma, withPoints);
}

}  // namespace
}  // namespace elcalc
