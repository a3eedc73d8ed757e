#include "calc/standard_suggestion.h"

#include <algorithm>
#include <array>
#include <variant>

#include "calc/capacitor.h"
#include "calc/catalog.h"
#include "calc/divider.h"
#include "calc/parallel.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

// A field that a calculation writes and that standard values are offered for.
struct Offer {
    std::string_view calculation;  // the calculation that writes the field
    std::string_view field;
    std::string_view unit;  // "" where the window shows none
    DisplayPattern pattern;
    std::array<ESeries, 2> series;
    // The calculation that works out what a standard value in the field
    // gives, and the field it writes; none when the field is itself the
    // quantity solved for.
    std::string_view effect = {};
    std::string_view effectField = {};
    std::string_view effectUnit = {};
};

constexpr std::array<ESeries, 2> kResistorSeries{ESeries::E24, ESeries::E96};
constexpr std::array<ESeries, 2> kCapacitorSeries{ESeries::E6, ESeries::E12};

// The parallel frame shows no unit; the divider works in KΩ and V, the
// reactance frame in uF and Ω.
constexpr std::array<Offer, 6> kOffers{{
    {"CalcParallelR1", "R1", "", kParallelPattern, kResistorSeries, "CalcParallel", "R并", ""},
    {"CalcParallelR2", "R2", "", kParallelPattern, kResistorSeries, "CalcParallel", "R并", ""},
    {"CalcParallel", "R并", "", kParallelPattern, kResistorSeries},
    {"CalcDividerR1", "Text1", "KΩ", kDividerPattern, kResistorSeries, "CalcDividerVout", "Vout", "V"},
    {"CalcDividerR2", "Text2", "KΩ", kDividerPattern, kResistorSeries, "CalcDividerVout", "Vout", "V"},
    {"CalcCapacitance", "C1", "uF", kCapacitancePattern, kCapacitorSeries, "CalcReactance", "X", "Ω"},
}};

std::string WithUnit(const std::string& number, std::string_view unit) {
    return unit.empty() ? number : number + " " + std::string(unit);
}

// "+3.34%", "-5.78%", "0.00%".
std::string DeviationText(double value, double computed) {
    const std::string shown = ResultText((value - computed) / computed * 100, "###,##0.00");
    const bool up = value > computed && shown != "0.00";
    return (up ? "+" : "") + shown + "%";
}

// The text the offer's effect calculation writes when the field holds the
// given text, or nothing when it answers with a message.
std::optional<std::string> EffectText(const Offer& offer, const std::string& text, const FieldTextOf& textOf) {
    const Calculation* effect = FindCalculation(offer.effect);
    if (!effect) return std::nullopt;
    std::vector<std::string> texts;
    for (const std::string_view read : effect->reads) texts.push_back(read == offer.field ? text : textOf(read));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::optional<std::string> written;
    for (const CalcEffect& e : effect->run(views)) {
        if (std::holds_alternative<ShowMessage>(e)) return std::nullopt;
        const auto& set = std::get<SetFieldText>(e);
        if (set.field == offer.effectField) written = set.text;
    }
    return written;
}

void AddChoice(StandardSuggestion& suggestion, const Offer& offer, ESeries series, double value, double computed,
               bool nearest, const FieldTextOf& textOf) {
    const std::string text = ResultText(value, offer.pattern);
    // A value the pattern cannot show would be offered as one number and
    // written as another.
    if (ValueOf(text) != value) return;

    std::string line = std::string(NameOf(series)) + "：" + WithUnit(text, offer.unit) + "（" +
                       DeviationText(value, computed) + "）";
    if (!offer.effect.empty()) {
        if (const auto effect = EffectText(offer, text, textOf)) {
            line += "，" + std::string(offer.effectField) + " = " + WithUnit(*effect, offer.effectUnit);
        }
    }
    if (nearest) line += "，最接近";
    suggestion.choices.push_back({series, value, text, nearest, std::move(line)});
}

}  // namespace

std::vector<StandardValueOffer> StandardValueOffers() {
    std::vector<StandardValueOffer> offers;
    for (const Offer& offer : kOffers) {
        offers.push_back({offer.calculation, offer.field, offer.effect, offer.effectField});
    }
    return offers;
}

std::vector<std::string_view> StandardValueFields(std::string_view calculation) {
    std::vector<std::string_view> fields;
    for (const Offer& offer : kOffers) {
        if (offer.calculation == calculation) fields.push_back(offer.field);
    }
    return fields;
}

std::optional<StandardSuggestion> SuggestStandardValues(std::string_view calculation, std::string_view field,
                                                        const FieldTextOf& textOf) {
    const auto offer = std::find_if(kOffers.begin(), kOffers.end(), [&](const Offer& o) {
        return o.calculation == calculation && o.field == field;
    });
    if (offer == kOffers.end()) return std::nullopt;

    const double computed = ValueOf(textOf(field));
    StandardSuggestion suggestion;
    suggestion.field = std::string(field);
    for (const ESeries series : offer->series) {
        const auto around = StandardValuesAround(computed, series);
        if (!around) return std::nullopt;
        if (around->below == around->above) {
            AddChoice(suggestion, *offer, series, around->below, computed, true, textOf);
            continue;
        }
        AddChoice(suggestion, *offer, series, around->below, computed, around->nearest == around->below, textOf);
        AddChoice(suggestion, *offer, series, around->above, computed, around->nearest == around->above, textOf);
    }
    if (suggestion.choices.empty()) return std::nullopt;

    if (const Calculation* effect = FindCalculation(offer->effect)) {
        for (const std::string_view read : effect->reads) {
            if (read != field) suggestion.dependsOn.emplace_back(read);
        }
    }
    suggestion.text = "标准值：";
    for (const StandardChoice& choice : suggestion.choices) suggestion.text += "\n" + choice.line;
    return suggestion;
}

}  // namespace elcalc
