#include "numeric/told_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "numeric/value_text.h"

namespace elcalc {
namespace {

struct Rung {
    int power;  // of ten, relative to the SI unit
    std::string_view name;
};

constexpr std::array kFarads{Rung{-12, "pF"}, Rung{-9, "nF"}, Rung{-6, "uF"}};
constexpr std::array kOhms{Rung{-6, "uΩ"}, Rung{-3, "mΩ"}, Rung{0, "Ω"}, Rung{3, "KΩ"}, Rung{6, "MΩ"}};
constexpr std::array kSeconds{Rung{-12, "皮秒"}, Rung{-9, "纳秒"}, Rung{-6, "微秒"}, Rung{-3, "毫秒"}, Rung{0, "秒"}};
constexpr std::array kHertz{Rung{-3, "mHz"}, Rung{0, "Hz"}, Rung{3, "KHz"}, Rung{6, "MHz"}, Rung{9, "GHz"}};
constexpr std::array kVolts{Rung{-6, "uV"}, Rung{-3, "mV"}, Rung{0, "V"}};
constexpr std::array kAmperes{Rung{-9, "nA"}, Rung{-6, "uA"}, Rung{-3, "mA"}, Rung{0, "A"}};
constexpr std::array kWatts{Rung{-12, "pW"}, Rung{-9, "nW"}, Rung{-6, "uW"}, Rung{-3, "mW"}, Rung{0, "W"}};
constexpr std::array kPlain{Rung{0, ""}};

// The rungs of a unit, least first.
std::span<const Rung> RungsOf(std::string_view unit) {
    if (unit == "F") return kFarads;
    if (unit == "Ω") return kOhms;
    if (unit == "s") return kSeconds;
    if (unit == "Hz") return kHertz;
    if (unit == "V") return kVolts;
    if (unit == "A") return kAmperes;
    if (unit == "W") return kWatts;
    return kPlain;
}

// A value to three significant digits: digits "470" and the power of ten
// of the first of them, -9 for 4.70e-9.
struct ThreeDigits {
    bool negative;
    std::string digits;
    int power;
};

ThreeDigits ToThreeDigits(double value) {
    const SignificantDigits fifteen = FifteenDigitsOf(value);
    ThreeDigits three{fifteen.negative, fifteen.digits.substr(0, 3), fifteen.exponent};
    if (fifteen.digits[3] >= '5') {
        int i = 2;
        while (i >= 0 && three.digits[i] == '9') three.digits[i--] = '0';
        if (i >= 0) {
            ++three.digits[i];
        } else {
            three.digits = "100";
            ++three.power;
        }
    }
    return three;
}

// Three digits whose first stands at 10^place: "470" at 0 is "4.70", at 2
// "470", at 4 "47000", at -3 "0.00470".
std::string PlainDigits(const std::string& digits, int place) {
    if (place >= 2) return digits + std::string(place - 2, '0');
    if (place >= 0) return digits.substr(0, place + 1) + "." + digits.substr(place + 1);
    return "0." + std::string(-place - 1, '0') + digits;
}

// "×10⁻⁴": superscript digits, as a reader writes a power of ten.
std::string TimesTenTo(int power) {
    constexpr std::array<std::string_view, 10> kSuperscript{"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "×10";
    if (power < 0) text += "⁻";
    for (const char digit : std::to_string(std::abs(power))) text += kSuperscript[digit - '0'];
    return text;
}

// The least and the most power of the first digit written plain in the
// lowest and the highest rung.
constexpr int kLeastPlace = -3;  // 0.00159 pF
constexpr int kLeastPlainPlace = -4;  // 0.000667 without a unit
constexpr int kMostPlainPlace = 5;  // 999,000 without a unit

// The range in which a number read is written with plain digits: more
// zeros than these are counted more easily as a power of ten.
constexpr double kLeastPlainDecimal = 1e-6;
constexpr double kMostPlainDecimal = 1e15;

}  // namespace

std::optional<std::string> ToldValueText(double value, std::string_view unit) {
    if (value == 0 || !std::isfinite(value)) return std::nullopt;
    const ThreeDigits three = ToThreeDigits(value);
    const std::span<const Rung> rungs = RungsOf(unit);
    const bool plain = rungs.size() == 1 && rungs.front().name.empty();

    // The rung in which the first digit stands at 10^0 to 10^2, else the
    // nearer end of the rungs.
    const Rung* rung = &rungs.front();
    for (const Rung& r : rungs) {
        if (three.power >= r.power) rung = &r;
    }
    const int place = three.power - rung->power;
    const int least = plain ? kLeastPlainPlace : kLeastPlace;
    const int most = plain ? kMostPlainPlace : 2;

    std::string text = three.negative ? "-" : "";
    if (place >= least && place <= most) {
        text += PlainDigits(three.digits, place);
    } else {
        text += three.digits.substr(0, 1) + "." + three.digits.substr(1) + TimesTenTo(place);
    }
    if (!rung->name.empty()) text += " " + std::string(rung->name);
    return text;
}

bool SaysAsMuchAs(double readBack, double value) {
    if (!std::isfinite(readBack) || !std::isfinite(value) || value == 0) return readBack == value;
    // Within half a unit of the value's third significant digit: "12.35"
    // for 12.3496 says more than "12.3", though each rounds otherwise.
    const double halfUnit = 0.5 * std::pow(10.0, FifteenDigitsOf(value).exponent - 2);
    return std::fabs(readBack - value) <= halfUnit * (1 + 1e-12);
}

std::string ShortestDecimalText(double number) {
    if (!std::isfinite(number)) return std::isnan(number) ? "nan" : number < 0 ? "-inf" : "inf";
    char buffer[400];
    const double size = std::fabs(number);
    if (size == 0 || (size >= kLeastPlainDecimal && size < kMostPlainDecimal)) {
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
        return std::string(buffer, fixed.ptr);
    }
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string_view text(buffer, scientific.ptr - buffer);  // d.ddde±xx
    const std::size_t e = text.find('e');
    int power = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), power);
    return std::string(text.substr(0, e)) + TimesTenTo(power);
}

}  // namespace elcalc
