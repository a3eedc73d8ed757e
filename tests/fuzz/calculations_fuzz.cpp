// Fuzzes every calculation with arbitrary field texts. The first byte picks
// the calculation; the rest, split at NUL bytes, are its texts. Whatever the
// texts, an outcome holds only what its contract allows, and every text it
// writes is a finite number in the calculation's pattern.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/catalog.h"
#include "calc/resonance.h"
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
            if (set.field != contract.holder) Fail(name, "target written before its holder", set.field);
            if (!std::isfinite(ValueOf(set.text))) Fail(name, "holder given no number", set.text);
            holderSet = true;
            continue;
        }
        if (set.field != contract.target) Fail(name, "wrote a field it does not own", set.field);
        if (!IsNumberInPattern(set.text, contract.pattern)) Fail(name, "wrote a text out of its pattern", set.text);
        ++writes;
    }
    if (writes > 1) Fail(name, "wrote its field twice", "");
    if (!contract.holder.empty() && holderSet && writes == 0 && messages == 0) Fail(name, "held but not shown", "");
    if (messages > contract.maxMessages) Fail(name, "too many messages", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& all = Calculations();
    const std::size_t pick = data[0] % (all.size() + 1);

    std::vector<std::string_view> texts;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (;;) {
        const auto end = rest.find('\0');
        texts.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    if (pick == all.size()) {
        texts.resize(2);
        const CalcEffect effect = ScaleFrequency(texts[0], "F");
        if (const auto* set = std::get_if<SetFieldText>(&effect)) {
            if (!IsNumberInPattern(set->text, "###,##0.00")) Fail("ScaleFrequency", "out of pattern", set->text);
        }
        return 0;
    }

    const Calculation& calculation = all[pick];
    texts.resize(calculation.reads.size());
    Check(calculation.name, Contracts().at(calculation.name), calculation.run(texts));
    return 0;
}
