#include "numeric/quantity_text.h"

#include <array>
#include <optional>
#include <string>

#include "numeric/value_text.h"

namespace elcalc {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Prefix {
    std::string_view letter;  // UTF-8
    int power;
};

constexpr std::array kPrefixes{
    Prefix{"p", -12}, Prefix{"n", -9}, Prefix{"u", -6},     Prefix{"U", -6}, Prefix{"\u00B5", -6},
    Prefix{"\u03BC", -6}, Prefix{"m", -3}, Prefix{"k", 3},  Prefix{"K", 3},  Prefix{"M", 6},
    Prefix{"G", 9},
};

bool OhmField(FieldUnit unit) { return unit == FieldUnit::KiloOhm || unit == FieldUnit::Ohm; }

// The power of ten of the field's unit, relative to the SI unit.
int FieldPower(FieldUnit unit) {
    switch (unit) {
    case FieldUnit::KiloOhm: return 3;
    case FieldUnit::Ohm: return 0;
    case FieldUnit::MicroFarad: return -6;
    case FieldUnit::KiloHertz: return 3;
    }
    return 0;
}

// The prefix the text starts with, and its length in bytes.
std::optional<std::pair<int, std::size_t>> PrefixAt(std::string_view text, FieldUnit unit) {
    for (const Prefix& prefix : kPrefixes) {
        if (text.starts_with(prefix.letter)) return std::pair(prefix.power, prefix.letter.size());
    }
    if (OhmField(unit) && (text.starts_with('R') || text.starts_with('r'))) return std::pair(0, std::size_t{1});
    return std::nullopt;
}

bool SameLetters(std::string_view text, std::string_view ascii) {
    if (text.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != ascii[i]) return false;
    }
    return true;
}

// Whether the text is the field's own unit, in any case.
bool IsOwnUnit(std::string_view text, FieldUnit unit) {
    switch (unit) {
    case FieldUnit::KiloOhm:
    case FieldUnit::Ohm: return text == "\u03A9" || text == "\u2126" || SameLetters(text, "ohm");
    case FieldUnit::MicroFarad: return SameLetters(text, "f");
    case FieldUnit::KiloHertz: return SameLetters(text, "hz");
    }
    return false;
}

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether what follows a number or a prefix is nothing, or the field's own
// unit, blanks around it allowed.
bool EndsWell(std::string_view rest, FieldUnit unit) {
    rest = WithoutBlanks(rest);
    return rest.empty() || IsOwnUnit(rest, unit);
}

// An RKM number: plain digits with a prefix letter in place of the decimal
// point and at least one digit after it, then at most the unit. Its value
// in the field's unit.
std::optional<double> RkmValue(std::string_view text, FieldUnit unit) {
    text = WithoutBlanks(text);
    std::size_t at = 0;
    while (at < text.size() && IsDigit(text[at])) ++at;
    const auto prefix = PrefixAt(text.substr(at), unit);
    if (!prefix) return std::nullopt;
    const std::size_t after = at + prefix->second;
    std::size_t end = after;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end == after || !EndsWell(text.substr(end), unit)) return std::nullopt;
    const std::string number = std::string(text.substr(0, at)) + "." + std::string(text.substr(after, end - after));
    return ReadLeadingNumber(number, prefix->first - FieldPower(unit)).value;
}

}  // namespace

double QuantityOf(std::string_view text, FieldUnit unit) {
    if (const auto rkm = RkmValue(text, unit)) return *rkm;
    const LeadingNumber plain = ReadLeadingNumber(text);
    if (!plain.anyDigit) return plain.value;
    const std::string_view rest = text.substr(plain.end);
    if (WithoutBlanks(rest).empty()) return plain.value;
    // The unit alone: the number is in the SI unit.
    if (IsOwnUnit(WithoutBlanks(rest), unit)) return ReadLeadingNumber(text, -FieldPower(unit)).value;
    if (plain.exponent) return plain.value;
    const auto prefix = PrefixAt(rest, unit);
    if (!prefix || !EndsWell(rest.substr(prefix->second), unit)) return plain.value;
    return ReadLeadingNumber(text, prefix->first - FieldPower(unit)).value;
}

QuantityReading ReadQuantity(std::string_view text, FieldUnit unit) {
    const std::string_view trimmed = WithoutBlanks(text);
    const LeadingNumber plain = ReadLeadingNumber(trimmed);
    return {QuantityOf(text, unit), trimmed.empty() || (plain.anyDigit && plain.end == trimmed.size())};
}

}  // namespace elcalc
