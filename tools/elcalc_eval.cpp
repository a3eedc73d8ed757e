// elcalc-eval: the calculations without windows. Each input line is a
// function name and its arguments separated by TAB; each gets one line of
// JSON in reply. Lines end in LF or CR LF.

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/catalog.h"
#include "calc/resonance.h"
#include "calc/standard_values.h"
#include "numeric/display_text.h"
#include "numeric/value_text.h"

namespace {

using json = nlohmann::ordered_json;
using namespace elcalc;

struct Failure {
    std::string reason;
};

std::vector<std::string_view> SplitAtTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return parts;
        line.remove_prefix(tab + 1);
    }
}

// The shortest decimal that reads back as the same double.
std::string ShortestText(double number) {
    if (!std::isfinite(number)) return RawTextOf(number);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

double NumberArgument(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        throw Failure{"not a finite decimal number: " + std::string(text)};
    }
    return number;
}

DisplayPattern PatternArgument(std::string_view text) {
    if (auto pattern = DisplayPattern::Named(text)) return *pattern;
    throw Failure{"unknown display pattern: " + std::string(text)};
}

// The series values around a positive finite number, as numbers.
json StandardValuesJson(std::string_view numberText, std::string_view seriesName) {
    const double number = NumberArgument(numberText);
    if (number <= 0) throw Failure{"not a positive number: " + std::string(numberText)};
    const auto series = SeriesNamed(seriesName);
    if (!series) throw Failure{"unknown series: " + std::string(seriesName) + " (E6, E12, E24, E48, E96 or E192)"};
    const auto around = StandardValuesAround(number, *series);
    if (!around) throw Failure{"no series values around " + std::string(numberText) + " within the double range"};
    return {{"below", around->below}, {"above", around->above}, {"nearest", around->nearest}};
}

json EffectJson(const CalcEffect& effect) {
    if (const auto* message = std::get_if<ShowMessage>(&effect)) {
        return {{"message", message->prompt}, {"icon", NameOf(message->icon)}, {"title", message->title}};
    }
    const auto& set = std::get<SetFieldText>(effect);
    return {{"field", set.field}, {"text", set.text}};
}

json OutcomeJson(const CalcOutcome& outcome) {
    json effects = json::array();
    for (const auto& effect : outcome) effects.push_back(EffectJson(effect));
    return effects;
}

void ExpectArguments(std::string_view name, std::size_t wanted, std::size_t given) {
    if (wanted != given) {
        throw Failure{std::string(name) + " takes " + std::to_string(wanted) + " argument" +
                      (wanted == 1 ? "" : "s") + ", got " + std::to_string(given)};
    }
}

using Arguments = std::span<const std::string_view>;

// The number layer, the ranging step and the standard values, beside the
// calculations.
struct Function {
    std::string_view name;
    std::size_t arity;
    json (*answer)(Arguments);
};

const Function kFunctions[] = {
    {"ScaleFrequency", 2, [](Arguments a) { return OutcomeJson({ScaleFrequency(a[0], a[1])}); }},
    {"ValueOf", 1, [](Arguments a) { return json(ShortestText(ValueOf(a[0]))); }},
    {"RawTextOf", 1, [](Arguments a) { return json(RawTextOf(NumberArgument(a[0]))); }},
    {"Rounded", 1, [](Arguments a) { return json(ShortestText(Rounded(NumberArgument(a[0])))); }},
    {"DisplayTextOf", 2,
     [](Arguments a) { return json(DisplayTextOf(NumberArgument(a[0]), PatternArgument(a[1]))); }},
    {"ResultText", 2, [](Arguments a) { return json(ResultText(NumberArgument(a[0]), PatternArgument(a[1]))); }},
    {"StandardValues", 2, [](Arguments a) { return StandardValuesJson(a[0], a[1]); }},
};

json Answer(std::string_view line) {
    const auto parts = SplitAtTabs(line);
    const std::string_view name = parts.front();
    const Arguments args(parts.data() + 1, parts.size() - 1);

    if (const Calculation* calculation = FindCalculation(name)) {
        ExpectArguments(name, calculation->reads.size(), args.size());
        return OutcomeJson(calculation->run(args));
    }
    for (const Function& function : kFunctions) {
        if (function.name == name) {
            ExpectArguments(name, function.arity, args.size());
            return function.answer(args);
        }
    }
    throw Failure{"unknown function: " + std::string(name)};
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
