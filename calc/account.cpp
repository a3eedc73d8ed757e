/*
 * Gathers what stands beside each field a calculation wrote. Explain may give one field an
 * explanation, and each written field that StandardValueFields offers and that has a part kind
 * gets standard values from SuggestStandardValues. Each field gets one account, made on first
 * need; its dependsOn starts with the field itself and the calculation's reads, and the
 * suggestion's own dependencies are added after them. Standard values read the fields as the
 * outcome leaves them, and fields the outcome leaves unwritten keep the texts the calculation
 * read. ExplanationLines turns an explanation into the lines that are shown.
 */
#include "calc/account.h"

#include <algorithm>

namespace elcalc {
namespace {

// Keeps dependsOn free of duplicates and in the order each field was first added.
void AddOnce(std::vector<FieldName>& fields, FieldName field) {
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
}

// When the user chose no series for this kind of part, DefaultSeries is used.
std::span<const ESeries> SeriesFor(PartKind kind, const ChosenSeries& chosen) {
    const std::vector<ESeries>& series = kind == PartKind::Resistor ? chosen.resistors : chosen.capacitors;
    return series.empty() ? DefaultSeries(kind) : std::span<const ESeries>(series);
}

}  // namespace

std::vector<ResultAccount> AccountsOf(CalculationName calculation, const FieldTextOf& textOf,
                                      const CalcOutcome& outcome, const ChosenSeries& chosen) {
    // The fields as the outcome leaves them, for the standard values' lines.
    const FieldTextOf textAfter = [&](FieldName field) {
        // When the outcome writes a field more than once, the last SetFieldText wins.
        std::optional<std::string> set;
        for (const CalcEffect& effect : outcome) {
            if (const auto* s = std::get_if<SetFieldText>(&effect); s && s->field == field) set = s->text;
        }
        return set ? *set : textOf(field);
    };

    std::vector<ResultAccount> accounts;
    // Every reference this returns is used before accountOf is called again, so a later push_back
    // cannot leave it dangling.
    const auto accountOf = [&](FieldName field) -> ResultAccount& {
        const auto found = std::find_if(accounts.begin(), accounts.end(),
                                        [&](const ResultAccount& a) { return a.field == field; });
        if (found != accounts.end()) return *found;
        accounts.push_back({field, {}, {}, {field}});
        if (const Calculation* ran = FindCalculation(calculation)) {
            for (const FieldName read : ran->reads) AddOnce(accounts.back().dependsOn, read);
        }
        return accounts.back();
    };

    if (auto explanation = Explain(calculation, textOf, outcome)) {
        accountOf(explanation->field).explanation = std::move(explanation);
    }
    const std::vector<FieldName> offered = StandardValueFields(calculation);
    for (const CalcEffect& effect : outcome) {
        const auto* set = std::get_if<SetFieldText>(&effect);
        // Effects that are not SetFieldText, and fields without a standard-value offer, get no
        // suggestion.
        if (!set || std::find(offered.begin(), offered.end(), set->field) == offered.end()) continue;
        const auto kind = PartKindOf(calculation, set->field);
        if (!kind) continue;
        auto standard = SuggestStandardValues(calculation, *set, textAfter, SeriesFor(*kind, chosen));
        if (!standard) continue;
        ResultAccount& account = accountOf(set->field);
        for (const FieldName other : standard->dependsOn) AddOnce(account.dependsOn, other);
        account.standard = std::move(standard);
    }
    return accounts;
}

std::vector<std::string> ExplanationLines(const Explanation& explanation) {
    std::vector<std::string> lines;
    if (explanation.readAs) lines.push_back("读作：" + *explanation.readAs);
    if (explanation.told) lines.push_back(explanation.told->name + " = " + explanation.told->text);
    // With nothing following from the result, only the read-as and told lines are returned,
    // without the "由此可知：" heading.
    if (explanation.lines.empty() && !explanation.charging && !explanation.impedance) return lines;
    lines.push_back("由此可知：");
    for (const ExplainedValue& line : explanation.lines) lines.push_back(line.name + "：" + line.text);
    // The impedance-curve line is added only when no values follow, so it never comes after value
    // lines.
    if (explanation.lines.empty() && explanation.impedance) lines.push_back("阻抗曲线：");
    return lines;
}

}  // namespace elcalc
