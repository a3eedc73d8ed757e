// elcalc-eval: the calculations without windows. Each input line is a
// function name and its arguments separated by TAB; each gets one line of
// JSON in reply. Lines end in LF or CR LF.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/account.h"
#include "calc/catalog.h"
#include "calc/resonance.h"
#include "calc/standard_suggestion.h"
#include "calc/standard_values.h"
#include "numeric/display_text.h"
#include "numeric/value_text.h"

namespace {

using json = nlohmann::ordered_json;
using namespace elcalc;

struct Failure {
    std::string reason;
};

using Arguments = std::span<const std::string_view>;

// Fields of a line not yet split at their TABs, and how many there are. A
// line is split only once the number of its arguments is known to be what
// the function takes: one of millions of TABs is answered from their count,
// without a view of each.
struct Unsplit {
    std::string_view text;
    std::size_t count;
};

Unsplit FieldsOf(std::string_view line) {
    return {line, static_cast<std::size_t>(std::ranges::count(line, '\t')) + 1};
}

// The first of the fields, taken off them.
std::string_view TakeFirst(Unsplit& fields) {
    const auto tab = fields.text.find('\t');
    const std::string_view first = fields.text.substr(0, tab);
    fields.text.remove_prefix(tab == std::string_view::npos ? fields.text.size() : tab + 1);
    --fields.count;
    return first;
}

// The shortest decimal that reads back as the same double.
std::string ShortestText(double number) {
    if (!std::isfinite(number)) return RawTextOf(number);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// An argument as an error echoes it: its first 40 characters.
std::string Echoed(std::string_view text) {
    constexpr std::size_t kMost = 40;
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (starts && characters++ == kMost) break;
    }
    return std::string(text.substr(0, end));
}

double NumberArgument(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        throw Failure{"not a finite decimal number: " + Echoed(text)};
    }
    return number;
}

DisplayPattern PatternArgument(std::string_view text) {
    if (auto pattern = DisplayPattern::Named(text)) return *pattern;
    throw Failure{"unknown display pattern: " + Echoed(text)};
}

// The series values around a positive finite number, as numbers.
json StandardValuesJson(std::string_view numberText, std::string_view seriesName) {
    const double number = NumberArgument(numberText);
    if (number <= 0) throw Failure{"not a positive number: " + Echoed(numberText)};
    const auto series = SeriesNamed(seriesName);
    if (!series) throw Failure{"unknown series: " + Echoed(seriesName) + " (E6, E12, E24, E48, E96 or E192)"};
    const auto around = StandardValuesAround(number, *series);
    if (!around) throw Failure{"no series values around " + Echoed(numberText) + " within the double range"};
    return {{"below", around->below}, {"above", around->above}, {"nearest", around->nearest}};
}

// The arguments of a function, split once there are as many as it takes.
std::vector<std::string_view> ArgumentsOf(std::string_view name, std::size_t wanted, Unsplit arguments) {
    if (wanted != arguments.count) {
        throw Failure{std::string(name) + " takes " + std::to_string(wanted) + " argument" +
                      (wanted == 1 ? "" : "s") + ", got " + std::to_string(arguments.count)};
    }
    std::vector<std::string_view> parts;
    while (arguments.count > 0) parts.push_back(TakeFirst(arguments));
    return parts;
}

std::string_view NameOf(ChoiceKind kind) {
    switch (kind) {
    case ChoiceKind::Below: return "below";
    case ChoiceKind::Above: return "above";
    case ChoiceKind::Combination: return "combination";
    case ChoiceKind::Pair: return "pair";
    case ChoiceKind::Three: return "three";
    case ChoiceKind::Leg: return "leg";
    }
    return "below";
}

json ChoiceJson(const StandardChoice& choice) {
    json gives = json::object();
    if (choice.gives) gives[std::string(choice.gives->field.Spelling())] = choice.gives->value;
    json join = nullptr;
    if (choice.join) join = *choice.join == Join::Series ? "series" : "parallel";
    json spread = nullptr;
    if (choice.spread) spread = {{"low", choice.spread->low}, {"high", choice.spread->high}};
    return {{"series", NameOf(choice.series)},
            {"kind", NameOf(choice.kind)},
            {"parts", choice.parts},
            {"join", join},
            {"value", choice.value},
            {"deviation", choice.deviation},
            {"nearest", choice.nearest},
            {"gives", gives},
            {"spread", spread},
            {"network", choice.network.empty() ? json(nullptr) : json(choice.network)},
            {"text", choice.line}};
}

// The fields a calculation reads, by name, holding the texts given; any
// other field is empty.
FieldTextOf TextsRead(const Calculation& calculation, std::span<const std::string_view> texts) {
    return [&calculation, texts](FieldName field) {
        for (std::size_t i = 0; i < calculation.reads.size() && i < texts.size(); ++i) {
            if (calculation.reads[i] == field) return std::string(texts[i]);
        }
        return std::string();
    };
}

// The standard values a calculation offers for the field it writes, given
// the texts the calculation reads, as the window offers them after it.
json StandardOfferJson(Unsplit arguments) {
    if (arguments.count == 0) throw Failure{"StandardOffer takes a calculation and its arguments"};
    std::string_view calculationName = TakeFirst(arguments);
    // A first argument that begins with E names the series, as the window's
    // 系列 menu chooses them; without it the program's defaults, never the
    // user's settings.
    std::optional<std::vector<ESeries>> series;
    if (calculationName.starts_with('E')) {
        series = SeriesListNamed(calculationName);
        if (!series) throw Failure{"not one to three series: " + Echoed(calculationName)};
        if (arguments.count == 0) throw Failure{"StandardOffer takes a calculation and its arguments"};
        calculationName = TakeFirst(arguments);
    }
    const Calculation* calculation = CalculationNamed(calculationName);
    if (!calculation) throw Failure{"unknown calculation: " + Echoed(calculationName)};
    const std::string name(calculation->name.Spelling());
    const std::vector<std::string_view> texts = ArgumentsOf(name, calculation->reads.size(), arguments);
    const std::vector<FieldName> offered = StandardValueFields(calculation->name);
    if (offered.empty()) throw Failure{name + " writes no field that standard values are offered for"};

    const CalcOutcome outcome = calculation->run(texts);
    const SetFieldText* written = nullptr;
    const ShowMessage* message = nullptr;
    for (const CalcEffect& effect : outcome) {
        if (const auto* set = std::get_if<SetFieldText>(&effect)) {
            if (std::find(offered.begin(), offered.end(), set->field) != offered.end()) written = set;
        } else if (!message) {
            message = &std::get<ShowMessage>(effect);
        }
    }
    if (!written) {
        throw Failure{name + " writes no " + std::string(offered.front().Spelling()) +
                      (message ? ", it answers: " + message->prompt : std::string())};
    }

    const std::vector<ResultAccount> accounts =
        AccountsOf(calculation->name, TextsRead(*calculation, texts), outcome,
                   series ? ChosenSeries{*series, *series} : ChosenSeries{});
    const auto offeredBeside = std::find_if(accounts.begin(), accounts.end(),
                                            [](const ResultAccount& a) { return a.standard.has_value(); });
    if (offeredBeside == accounts.end()) {
        throw Failure{"no standard value to offer for " + std::string(written->field.Spelling()) + " = " +
                      written->text};
    }
    const StandardSuggestion* suggestion = &*offeredBeside->standard;
    json choices = json::array();
    for (const StandardChoice& choice : suggestion->choices) choices.push_back(ChoiceJson(choice));
    return {{"field", suggestion->field.Spelling()}, {"computed", suggestion->computed}, {"choices", choices}};
}

// What a calculation's result tells next, as the window tells it beside the
// result: each value in SI base units with its unit and its text.
json ExplainJson(Unsplit arguments) {
    if (arguments.count == 0) throw Failure{"Explain takes a calculation and its arguments"};
    const std::string_view calculationName = TakeFirst(arguments);
    const Calculation* calculation = CalculationNamed(calculationName);
    if (!calculation) throw Failure{"unknown calculation: " + Echoed(calculationName)};
    const std::string name(calculation->name.Spelling());
    const std::vector<std::string_view> texts = ArgumentsOf(name, calculation->reads.size(), arguments);
    const CalcOutcome outcome = calculation->run(texts);
    const std::vector<ResultAccount> accounts = AccountsOf(calculation->name, TextsRead(*calculation, texts), outcome);
    const auto explained = std::find_if(accounts.begin(), accounts.end(),
                                        [](const ResultAccount& a) { return a.explanation.has_value(); });
    if (explained == accounts.end()) {
        for (const CalcEffect& effect : outcome) {
            if (const auto* message = std::get_if<ShowMessage>(&effect)) {
                throw Failure{name + " tells nothing more, it answers: " + message->prompt};
            }
        }
        throw Failure{name + " tells nothing more than its result"};
    }
    const Explanation& explanation = *explained->explanation;
    json lines = json::array();
    if (explanation.readAs) {
        lines.push_back({{"name", "读作"}, {"value", nullptr}, {"unit", ""}, {"text", *explanation.readAs}});
    }
    std::vector<ExplainedValue> told;
    if (explanation.told) told.push_back(*explanation.told);
    told.insert(told.end(), explanation.lines.begin(), explanation.lines.end());
    for (const ExplainedValue& line : told) {
        lines.push_back({{"name", line.name}, {"value", line.value}, {"unit", line.unit}, {"text", line.text}});
    }
    return {{"field", explanation.field.Spelling()}, {"lines", lines}};
}
json FieldTextJson(std::string_view field, std::string&& text) { return {{"field", field}, {"text", std::move(text)}}; }

json EffectJson(CalcEffect&& effect) {
    if (auto* message = std::get_if<ShowMessage>(&effect)) {
        return {{"message", std::move(message->prompt)},
                {"icon", NameOf(message->icon)},
                {"title", std::move(message->title)}};
    }
    auto& set = std::get<SetFieldText>(effect);
    return FieldTextJson(set.field.Spelling(), std::move(set.text));
}

json OutcomeJson(CalcOutcome outcome) {
    json effects = json::array();
    for (CalcEffect& effect : outcome) effects.push_back(EffectJson(std::move(effect)));
    return effects;
}

// ScaleFrequency writes into whatever field it is named, one of the
// program's or not, and the name, which may take up the whole line, goes
// into the answer straight from it.
json ScaleFrequencyJson(Arguments a) {
    std::optional<std::string> text = ScaledFrequencyText(a[0]);
    if (!text) return OutcomeJson({OutOfRangeMessage()});
    json effects = json::array();
    effects.push_back(FieldTextJson(a[1], std::move(*text)));
    return effects;
}

// The number layer, the ranging step and the standard values, beside the
// calculations.
struct Function {
    std::string_view name;
    std::size_t arity;
    json (*answer)(Arguments);
};

const Function kFunctions[] = {
    {"ScaleFrequency", 2, ScaleFrequencyJson},
    {"ValueOf", 1, [](Arguments a) { return json(ShortestText(ValueOf(a[0]))); }},
    {"RawTextOf", 1, [](Arguments a) { return json(RawTextOf(NumberArgument(a[0]))); }},
    {"Rounded", 1, [](Arguments a) { return json(ShortestText(Rounded(NumberArgument(a[0])))); }},
    {"DisplayTextOf", 2,
     [](Arguments a) { return json(DisplayTextOf(NumberArgument(a[0]), PatternArgument(a[1]))); }},
    {"ResultText", 2, [](Arguments a) { return json(ResultText(NumberArgument(a[0]), PatternArgument(a[1]))); }},
    {"StandardValues", 2, [](Arguments a) { return StandardValuesJson(a[0], a[1]); }},
};

json Answer(std::string_view line) {
    Unsplit arguments = FieldsOf(line);
    const std::string_view name = TakeFirst(arguments);

    if (name == "StandardOffer") return StandardOfferJson(arguments);
    if (name == "Explain") return ExplainJson(arguments);
    if (const Calculation* calculation = CalculationNamed(name)) {
        return OutcomeJson(calculation->run(ArgumentsOf(name, calculation->reads.size(), arguments)));
    }
    for (const Function& function : kFunctions) {
        if (function.name == name) return function.answer(ArgumentsOf(name, function.arity, arguments));
    }
    throw Failure{"unknown function: " + Echoed(name)};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything else comes on standard input: of arguments, only --help or
    // --version, alone.
    if (argc > 1) {
        const std::string_view first = argv[1];
        const bool known = first == "--help" || first == "--version";
        if (argc == 2 && first == "--help") {
            std::cout << "Usage: elcalc-eval [--help | --version]\n"
                         "Answers each line of standard input, a function name and its arguments\n"
                         "separated by TAB, with one line of JSON on standard output: a\n"
                         "calculation's effects, a number, a text, or {\"error\": ...}.\n"
                         "The functions: elcalc-eval(1).\n\n"
                         "Options:\n"
                         "  --help     Displays this help.\n"
                         "  --version  Displays the version.\n";
            return 0;
        }
        if (argc == 2 && first == "--version") {
            std::cout << "elcalc-eval " ELCALC_VERSION "\n";
            return 0;
        }
        std::cerr << "elcalc-eval: unexpected argument '" << argv[known ? 2 : 1]
                  << "'\nTry 'elcalc-eval --help' for more information.\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        // A line that ended in CR LF ends before the CR, whatever function
        // it names; a CR without a line feed after it is part of the line.
        if (!std::cin.eof() && !line.empty() && line.back() == '\r') line.pop_back();
        json reply;
        try {
            reply = Answer(line);
        } catch (const Failure& failure) {
            reply = {{"error", failure.reason}};
        }
        // Input bytes that are not UTF-8 come back as U+FFFD rather than
        // stopping the tool.
        std::cout << reply.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}
