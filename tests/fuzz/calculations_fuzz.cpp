// Fuzzes every calculation with arbitrary field texts. The first byte picks
// the calculation; the rest, split at NUL bytes, are its texts. Whatever the
// texts, an outcome holds only what its contract allows, and every text it
// writes is a finite number in the calculation's pattern. A resistance or
// capacitance it writes is offered only standard values whose texts read
// back as they are, and what a result tells is finite and short. Two more
// picks range a frequency, and find the series values around the number the
// first text reads as.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/account.h"
#include "calc/catalog.h"
#include "calc/resonance.h"
#include "calc/standard_suggestion.h"
#include "numeric/value_text.h"
#include "result_shape.h"

namespace {

using namespace elcalc;

struct Contract {
    std::string_view target;
    DisplayPattern pattern;
    std::string_view holder;  // set before the target, by the resonance calculations
    std::size_t maxMessages;
};

const std::map<std::string_view, Contract>& Contracts() {
    static const std::map<std::string_view, Contract> contracts{
        {"CalcBeta", {"β", "###,##0.000", "", 1}},
        {"CalcParallel", {"R并", "###,##0.00", "", 1}},
        {"CalcParallelR2", {"R2", "###,##0.00", "", 1}},
        {"CalcParallelR1", {"R1", "###,##0.00", "", 2}},
        {"CalcDividerVout", {"Vout", "###,##0.00", "", 1}},
        {"CalcDividerVin", {"Vin", "###,##0.00", "", 2}},
        {"CalcDividerR1", {"Text1", "###,##0.00", "", 1}},
        {"CalcDividerR2", {"Text2", "###,##0.00", "", 1}},
        {"CalcLcSeries", {"F", "###,##0.00", "Label1(0)", 1}},
        {"CalcRlcParallel", {"Hz", "###,##0.00", "Label1(13)", 1}},
        {"CalcTimeConstant", {"T", "###,##0.#######", "", 1}},
        {"CalcReactance", {"X", "###,##0.000", "", 1}},
        {"CalcCapacitance", {"C1", "###,##0.000", "", 1}},
    };
    return contracts;
}

[[noreturn]] void Fail(std::string_view calculation, const char* what, const std::string& text) {
    std::fprintf(stderr, "%.*s: %s: \"%s\"\n", static_cast<int>(calculation.size()), calculation.data(), what,
                 text.c_str());
    std::abort();
}

bool IsNumberInPattern(const std::string& text, DisplayPattern pattern) {
    if (pattern.Text() == "###,##0.00" && text.size() > 1 && (text.back() == 'K' || text.back() == 'M')) {
        pattern = text.back() == 'K' ? DisplayPattern("###,##0.00K") : DisplayPattern("###,##0.00M");
    }
    return fuzz::HasPatternShape(text, pattern) && std::isfinite(ValueOf(text));
}

void Check(std::string_view name, const Contract& contract, const CalcOutcome& outcome) {
    if (outcome.empty()) Fail(name, "no effect at all", "");
    std::size_t messages = 0;
    std::size_t writes = 0;
    // Without a holder there is nothing to set first.
    bool holderSet = contract.holder.empty();
    for (const CalcEffect& effect : outcome) {
        if (const auto* message = std::get_if<ShowMessage>(&effect)) {
            ++messages;
            if (message->prompt.empty() || message->title.empty()) Fail(name, "empty message", message->prompt);
            continue;
        }
        const auto& set = std::get<SetFieldText>(effect);
        if (!holderSet) {
            const std::string field(set.field.Spelling());
            if (field != contract.holder) Fail(name, "target written before its holder", field);
            if (!std::isfinite(ValueOf(set.text))) Fail(name, "holder given no number", set.text);
            holderSet = true;
            continue;
        }
        const std::string field(set.field.Spelling());
        if (field != contract.target) Fail(name, "wrote a field it does not own", field);
        if (!IsNumberInPattern(set.text, contract.pattern)) Fail(name, "wrote a text out of its pattern", set.text);
        ++writes;
    }
    if (writes > 1) Fail(name, "wrote its field twice", "");
    if (!contract.holder.empty() && holderSet && writes == 0 && messages == 0) Fail(name, "held but not shown", "");
    if (messages > contract.maxMessages) Fail(name, "too many messages", "");
}

// Whatever a result's account tells is finite and at most 24 characters,
// and a resistance or capacitance it writes is offered standard values that
// read back as exactly the values they stand for.
void CheckAccount(std::string_view name, std::span<const std::string_view> texts, const CalcOutcome& outcome) {
    const Calculation* calculation = CalculationNamed(name);
    const auto textOf = [&](FieldName field) {
        for (std::size_t i = 0; i < calculation->reads.size(); ++i) {
            if (calculation->reads[i] == field) return std::string(texts[i]);
        }
        return std::string("1");
    };
    for (const ResultAccount& account : AccountsOf(calculation->name, textOf, outcome)) {
        if (account.explanation) {
            std::vector<ExplainedValue> told = account.explanation->lines;
            if (account.explanation->told) told.push_back(*account.explanation->told);
            for (const ExplainedValue& line : told) {
                std::size_t characters = 0;
                for (const unsigned char c : line.text) characters += (c & 0xC0) != 0x80;
                if (!std::isfinite(line.value) || line.value == 0 || characters > 24 ||
                    line.text.find("inf") != std::string::npos || line.text.find("nan") != std::string::npos) {
                    Fail(name, "told a value that is not finite or too long", line.text);
                }
            }
        }
        if (!account.standard) continue;
        const StandardSuggestion& offer = *account.standard;
        if (!(offer.computed > 0)) Fail(name, "offered standard values for no positive value", "");
        std::string text = "标准值：";
        for (const StandardChoice& choice : offer.choices) {
            // A single value writes the field and a pair R1 and R2; two or
            // three parts joined and a divider with a leg of two write
            // nothing.
            const bool written = choice.kind == ChoiceKind::Below || choice.kind == ChoiceKind::Above ||
                                 choice.kind == ChoiceKind::Pair;
            const std::size_t writes = written ? choice.parts.size() : 0;
            if (choice.writes.size() != writes) Fail(name, "a choice writes other than its parts", choice.line);
            for (std::size_t i = 0; i < choice.writes.size() && i < choice.parts.size(); ++i) {
                if (ValueOf(choice.writes[i].text) != choice.parts[i]) {
                    Fail(name, "offered a value its text does not read back as", choice.writes[i].text);
                }
            }
            text += "\n" + choice.shown;
        }
        if (offer.choices.empty() || text != offer.text) Fail(name, "offer text is not its choices", offer.text);
    }
}

// The series values around the number a text reads as.
void CheckStandardValues(std::string_view text) {
    const double x = ValueOf(text);
    for (const ESeries series : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192}) {
        const auto around = StandardValuesAround(x, series);
        if (!std::isfinite(x) || x <= 0) {
            if (around) Fail("StandardValuesAround", "values around no positive number", std::string(text));
            continue;
        }
        if (!around) {
            // Only at the ends of the double range.
            if (x > 1e-300 && x < 1e300) Fail("StandardValuesAround", "no values around", std::string(text));
            continue;
        }
        const double rounded = Rounded(x);
        const double other = around->nearest == around->below ? around->above : around->below;
        if (!(around->below <= rounded && rounded <= around->above) || around->above > around->below * 1.5 * (1 + 1e-12) ||
            (around->nearest != around->below && around->nearest != around->above) ||
            std::fabs(around->nearest - rounded) > std::fabs(other - rounded) * (1 + 1e-12)) {
            Fail("StandardValuesAround", "values do not surround the number", std::string(text));
        }
        for (const double value : {around->below, around->above}) {
            const SignificantDigits digits = FifteenDigitsOf(value);
            const auto decade = DecadeOf(series);
            const int hundredths = std::stoi(digits.digits.substr(0, 3));
            if (digits.digits.substr(3) != std::string(12, '0') ||
                std::find(decade.begin(), decade.end(), hundredths) == decade.end()) {
                Fail("StandardValuesAround", "gave a value not in the series", RawTextOf(value));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& all = Calculations();
    const std::size_t pick = data[0] % (all.size() + 2);

    std::vector<std::string_view> texts;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (;;) {
        const auto end = rest.find('\0');
        texts.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    if (pick == all.size() + 1) {
        CheckStandardValues(texts[0]);
        return 0;
    }
    if (pick == all.size()) {
        texts.resize(2);
        const CalcEffect effect = ScaleFrequency(texts[0], field::F);
        if (const auto* set = std::get_if<SetFieldText>(&effect)) {
            if (!IsNumberInPattern(set->text, "###,##0.00")) Fail("ScaleFrequency", "out of pattern", set->text);
        }
        return 0;
    }

    const Calculation& calculation = all[pick];
    texts.resize(calculation.reads.size());
    const std::string_view name = calculation.name.Spelling();
    const Contract& contract = Contracts().at(name);
    const CalcOutcome outcome = calculation.run(texts);
    Check(name, contract, outcome);
    CheckAccount(name, texts, outcome);
    return 0;
}
