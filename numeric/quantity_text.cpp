#include "numeric/quantity_text.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "numeric/value_text.h"

namespace elcalc {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Prefix {
    std::string_view letter;  // UTF-8
    int power;
};

// Only m and M differ by case: every other capital is the same prefix.
constexpr std::array kPrefixes{
    Prefix{"p", -12}, Prefix{"P", -12}, Prefix{"n", -9}, Prefix{"N", -9}, Prefix{"u", -6},
    Prefix{"U", -6},  Prefix{"\u00B5", -6}, Prefix{"\u03BC", -6}, Prefix{"m", -3}, Prefix{"k", 3},
    Prefix{"K", 3},   Prefix{"M", 6}, Prefix{"G", 9},
};

// The code point of the UTF-8 sequence at the text's start, and its length
// in bytes; a byte that does not start a well-formed sequence of up to three
// bytes stands for itself.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        return {char32_t((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        return {char32_t((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), 3};
    }
    return {lead, 1};
}

// Unicode's space separators (general category Zs) other than the ASCII blank.
bool IsUnicodeSpace(char32_t c) {
    return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The text as the letters it shows: a full-width form (what a Chinese input
// method types in its full-width mode) becomes its ASCII letter, any space
// separator an ASCII blank. Everything else stays as it is.
std::string AsAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto [c, length] = CodePointAt(text);
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out.push_back(char(c - 0xFF01 + '!'));
        } else if (IsUnicodeSpace(c)) {
            out.push_back(' ');
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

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
    case FieldUnit::Ohm:
        return text == "\u03A9" || text == "\u2126" || SameLetters(text, "ohm") || SameLetters(text, "ohms");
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
// point and at least one digit after it, then at most the unit; a "+" may
// come first. Its value in the field's unit.
std::optional<double> RkmValue(std::string_view text, FieldUnit unit) {
    text = WithoutBlanks(text);
    if (text.starts_with('+')) text.remove_prefix(1);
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

// The value of a text already taken as ASCII letters.
double ValueInUnit(std::string_view text, FieldUnit unit) {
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

// Whether the whole text, ASCII blanks around it aside, is one number that
// ValueOf reads to its end. An empty text reads 0 and needs no word either.
bool IsPlainNumber(std::string_view text) {
    text = WithoutBlanks(text);
    if (text.empty()) return true;
    const LeadingNumber number = ReadLeadingNumber(text);
    return number.anyDigit && number.end == text.size();
}

}  // namespace

QuantityReading ReadQuantity(std::string_view text, FieldUnit unit) {
    return {ValueInUnit(AsAscii(text), unit), IsPlainNumber(text)};
}

double QuantityOf(std::string_view text, FieldUnit unit) { return ReadQuantity(text, unit).value; }

}  // namespace elcalc
