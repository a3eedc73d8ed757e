#include "calc/standard_suggestion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "calc/capacitor.h"
#include "calc/catalog.h"
#include "calc/divider.h"
#include "calc/names.h"
#include "calc/parallel.h"
#include "calc/two_parts.h"
#include "numeric/value_text.h"

namespace elcalc {
namespace {

// A field that a calculation writes and that standard values are offered for.
struct Offer {
    CalculationName calculation;  // the calculation that writes the field
    FieldName field;
    std::string_view unit;  // "" where the window shows none
    DisplayPattern pattern;
    std::array<ESeries, 2> series;
    Join sumJoins;  // how two parts whose values add up are joined
    // The calculation that works out what a standard value in the field
    // gives, and the field it writes; none when the field is itself the
    // quantity solved for.
    std::optional<CalculationName> effect = std::nullopt;
    std::optional<FieldName> effectField = std::nullopt;
    std::string_view effectUnit = {};
    bool dividerPair = false;  // a pair of resistors for R1 and R2 is offered too
};

constexpr std::array<ESeries, 2> kResistorSeries{ESeries::E24, ESeries::E96};
constexpr std::array<ESeries, 2> kCapacitorSeries{ESeries::E6, ESeries::E12};

// The parallel frame shows no unit; the divider works in KΩ and V, the
// reactance frame in uF and Ω. Resistances add up in series, capacitances in
// parallel.
constexpr std::array<Offer, 6> kOffers{{
    {calculation::CalcParallelR1, field::R1, "", kParallelPattern, kResistorSeries, Join::Series,
     calculation::CalcParallel, field::RParallel, ""},
    {calculation::CalcParallelR2, field::R2, "", kParallelPattern, kResistorSeries, Join::Series,
     calculation::CalcParallel, field::RParallel, ""},
    {calculation::CalcParallel, field::RParallel, "", kParallelPattern, kResistorSeries, Join::Series},
    {calculation::CalcDividerR1, field::Text1, "KΩ", kDividerPattern, kResistorSeries, Join::Series,
     calculation::CalcDividerVout, field::Vout, "V", true},
    {calculation::CalcDividerR2, field::Text2, "KΩ", kDividerPattern, kResistorSeries, Join::Series,
     calculation::CalcDividerVout, field::Vout, "V", true},
    {calculation::CalcCapacitance, field::C1, "uF", kCapacitancePattern, kCapacitorSeries, Join::Parallel,
     calculation::CalcReactance, field::X, "Ω"},
}};

// The divider's resistors, as the pair reads and writes them.
constexpr FieldName kUpper = field::Text1;
constexpr FieldName kLower = field::Text2;

const Offer* FindOffer(CalculationName calculation, FieldName field) {
    const auto found = std::find_if(kOffers.begin(), kOffers.end(), [&](const Offer& o) {
        return o.calculation == calculation && o.field == field;
    });
    return found == kOffers.end() ? nullptr : &*found;
}

std::string WithUnit(const std::string& number, std::string_view unit) {
    return unit.empty() ? number : number + " " + std::string(unit);
}

double Deviation(double value, double from) { return (value - from) / from * 100; }

// "+3.34%", "-5.78%", "0.00%".
std::string DeviationText(double percent) {
    const std::string shown = ResultText(percent, "###,##0.00");
    const bool up = percent > 0 && shown != "0.00";
    return (up ? "+" : "") + shown + "%";
}

// Texts that stand in place of fields' own.
using Standing = std::vector<std::pair<FieldName, std::string>>;

// What the offer's effect calculation writes into its field with these
// texts in place of the fields' own, or nothing when it answers with a
// message.
std::optional<SetFieldText> EffectOf(const Offer& offer, const Standing& standing, const FieldTextOf& textOf) {
    const Calculation* effect = offer.effect ? FindCalculation(*offer.effect) : nullptr;
    if (!effect) return std::nullopt;
    std::vector<std::string> texts;
    for (const FieldName read : effect->reads) {
        const auto in = std::find_if(standing.begin(), standing.end(), [&](const auto& s) { return s.first == read; });
        texts.push_back(in == standing.end() ? textOf(read) : in->second);
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::optional<SetFieldText> written;
    for (CalcEffect& e : effect->run(views)) {
        if (std::holds_alternative<ShowMessage>(e)) return std::nullopt;
        auto& set = std::get<SetFieldText>(e);
        if (set.field == offer.effectField) written = std::move(set);
    }
    return written;
}

std::optional<Given> GivenBy(const std::optional<SetFieldText>& effect) {
    if (!effect || !effect->value) return std::nullopt;
    return Given{effect->field, *effect->value};
}

// "，Vout = 4.90 V", or nothing without an effect.
std::string GivesText(const Offer& offer, const std::optional<SetFieldText>& effect) {
    if (!effect) return {};
    return "，" + std::string(effect->field.Spelling()) + " = " + WithUnit(effect->text, offer.effectUnit);
}

// The offer for one field in one series: its lines in order.
class SeriesOffer {
public:
    SeriesOffer(const Offer& offer, ESeries series, double computed, const FieldTextOf& textOf)
        : offer_(offer), series_(series), computed_(computed), textOf_(textOf) {}

    // A series value below or above the computed one, when the field shows
    // it exactly: otherwise it would be offered as one number and written as
    // another.
    void AddSingle(ChoiceKind kind, double value, bool nearest) {
        const std::string text = ResultText(value, offer_.pattern);
        if (ValueOf(text) != value) return;
        const double deviation = Deviation(value, computed_);
        const auto effect = EffectOf(offer_, {{offer_.field, text}}, textOf_);
        std::string line = std::string(NameOf(series_)) + "：" + WithUnit(text, offer_.unit) + "（" +
                           DeviationText(deviation) + "）" + GivesText(offer_, effect);
        if (nearest) line += "，最接近";
        if (Add({series_, kind, {value}, std::nullopt, value, deviation, nearest, GivenBy(effect),
                 {SetFieldText{offer_.field, text, value}}, std::move(line)})) {
            nearestSingle_ = std::min(nearestSingle_, std::fabs(value - computed_));
        }
    }

    // Two values in series or in parallel, when they come nearer than every
    // single value offered in the series.
    void AddCombination() {
        const auto two = NearestTwoParts(StandardParts(series_, offer_.pattern), computed_);
        if (!two || !(std::fabs(two->value - computed_) < nearestSingle_ - kEquallyClose * computed_)) return;
        const bool sum = two->joining == Joining::Sum;
        const Join join = sum ? offer_.sumJoins : (offer_.sumJoins == Join::Series ? Join::Parallel : Join::Series);
        // The line is worked out from the value they make, to the 15 digits
        // a field's text can carry.
        const auto effect = EffectOf(offer_, {{offer_.field, RawTextOf(two->value)}}, textOf_);
        const double deviation = Deviation(two->value, computed_);
        const std::string caption = join == Join::Series ? " 两只串联：" : " 两只并联：";
        // Resistances are joined as arithmetic reads them ("+" a sum, "∥" a
        // product over the sum), which is how they are wired. A capacitance
        // sums in parallel, so any sign between two would contradict the
        // caption to an electronics reader: the values stand side by side.
        const std::string between = offer_.sumJoins == Join::Series ? (sum ? " + " : " ∥ ") : "、";
        std::string line = std::string(NameOf(series_)) + caption + ResultText(two->smaller, offer_.pattern) +
                           between + WithUnit(ResultText(two->larger, offer_.pattern), offer_.unit) +
                           " = " + WithUnit(ResultText(two->value, offer_.pattern), offer_.unit) + "（" +
                           DeviationText(deviation) + "）" + GivesText(offer_, effect);
        Add({series_, ChoiceKind::Combination, {two->smaller, two->larger}, join, two->value, deviation, false,
             GivenBy(effect), {}, std::move(line)});
    }

    // The divider's pair of resistors nearest the Vout asked for, with the
    // Vout that the Vout button then writes.
    void AddDividerPair() {
        const double vin = Rounded(ValueOf(textOf_(field::Vin)));
        const double asked = ValueOf(textOf_(field::Vout));
        const double upper = offer_.field == kUpper ? computed_ : ValueOf(textOf_(kUpper));
        const double lower = offer_.field == kLower ? computed_ : ValueOf(textOf_(kLower));
        const auto pair = NearestDividerPair(StandardParts(series_, offer_.pattern), vin, asked, upper + lower);
        if (!pair) return;
        const std::string r1 = ResultText(pair->r1, offer_.pattern);
        const std::string r2 = ResultText(pair->r2, offer_.pattern);
        const auto effect = EffectOf(offer_, {{kUpper, r1}, {kLower, r2}}, textOf_);
        if (!effect || !effect->value) return;
        const double deviation = Deviation(*effect->value, asked);
        std::string line = std::string(NameOf(series_)) + " 一对：R1 = " + WithUnit(r1, offer_.unit) +
                           "，R2 = " + WithUnit(r2, offer_.unit) + GivesText(offer_, effect) + "（" +
                           DeviationText(deviation) + "）";
        std::vector<SetFieldText> writes{{kUpper, r1, pair->r1}, {kLower, r2, pair->r2}};
        Add({series_, ChoiceKind::Pair, {pair->r1, pair->r2}, std::nullopt, *effect->value, deviation, false,
             GivenBy(effect), std::move(writes), std::move(line)});
    }

    bool OffersASingleValue() const { return nearestSingle_ < std::numeric_limits<double>::infinity(); }
    std::vector<StandardChoice>& Choices() { return choices_; }

private:
    // A choice is offered only when every number it carries is finite, and
    // so every number its line shows: a pair's deviation from a Vout asked
    // of 3.7e-315 V overflows to infinity, which no line or caller can act
    // on. The rest of the offer stands without it.
    bool Add(StandardChoice choice) {
        const auto finite = [](double number) { return std::isfinite(number); };
        if (!std::all_of(choice.parts.begin(), choice.parts.end(), finite) || !finite(choice.value) ||
            !finite(choice.deviation) || (choice.gives && !finite(choice.gives->value))) {
            return false;
        }
        choices_.push_back(std::move(choice));
        return true;
    }

    const Offer& offer_;
    ESeries series_;
    double computed_;
    const FieldTextOf& textOf_;
    double nearestSingle_ = std::numeric_limits<double>::infinity();
    std::vector<StandardChoice> choices_;
};

// The fields the calculation read and those the offer's lines read, but the
// field itself.
std::vector<FieldName> DependsOn(const Offer& offer) {
    std::vector<FieldName> fields;
    for (const std::optional<CalculationName> name : {std::optional(offer.calculation), offer.effect}) {
        const Calculation* calculation = name ? FindCalculation(*name) : nullptr;
        if (!calculation) continue;
        for (const FieldName read : calculation->reads) {
            if (read != offer.field && std::find(fields.begin(), fields.end(), read) == fields.end()) {
                fields.push_back(read);
            }
        }
    }
    return fields;
}

}  // namespace

std::vector<StandardValueOffer> StandardValueOffers() {
    std::vector<StandardValueOffer> offers;
    for (const Offer& offer : kOffers) {
        offers.push_back({offer.calculation, offer.field, offer.effect, offer.effectField});
    }
    return offers;
}

std::vector<FieldName> StandardValueFields(CalculationName calculation) {
    std::vector<FieldName> fields;
    for (const Offer& offer : kOffers) {
        if (offer.calculation == calculation) fields.push_back(offer.field);
    }
    return fields;
}

std::span<const ESeries> OfferedSeries(CalculationName calculation, FieldName field) {
    const Offer* offer = FindOffer(calculation, field);
    return offer ? std::span<const ESeries>(offer->series) : std::span<const ESeries>();
}

std::optional<StandardSuggestion> SuggestStandardValues(CalculationName calculation, const SetFieldText& written,
                                                        const FieldTextOf& textOf) {
    return SuggestStandardValues(calculation, written, textOf, OfferedSeries(calculation, written.field));
}

std::optional<StandardSuggestion> SuggestStandardValues(CalculationName calculation, const SetFieldText& written,
                                                        const FieldTextOf& textOf, std::span<const ESeries> series) {
    const Offer* offer = FindOffer(calculation, written.field);
    if (!offer || !written.value) return std::nullopt;
    const double computed = *written.value;

    StandardSuggestion suggestion{written.field, computed, {}, DependsOn(*offer), "标准值："};
    bool single = false;
    for (const ESeries s : series) {
        const auto around = StandardValuesAround(computed, s);
        if (!around) return std::nullopt;
        SeriesOffer lines(*offer, s, computed, textOf);
        if (around->below == around->above) {
            lines.AddSingle(ChoiceKind::Below, around->below, true);
        } else {
            lines.AddSingle(ChoiceKind::Below, around->below, around->nearest == around->below);
            lines.AddSingle(ChoiceKind::Above, around->above, around->nearest == around->above);
        }
        if (lines.OffersASingleValue()) {
            single = true;
            lines.AddCombination();
        }
        if (offer->dividerPair) lines.AddDividerPair();
        for (StandardChoice& choice : lines.Choices()) suggestion.choices.push_back(std::move(choice));
    }
    if (!single) return std::nullopt;
    for (const StandardChoice& choice : suggestion.choices) suggestion.text += "\n" + choice.line;
    return suggestion;
}

}  // namespace elcalc
