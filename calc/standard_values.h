#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace elcalc {

// The preferred-number series of IEC 60063 that resistors and capacitors are
// made in.
enum class ESeries { E6, E12, E24, E48, E96, E192 };

// "E6" … "E192".
std::string_view NameOf(ESeries series);

// The series a name ("E24") spells, if it spells one.
std::optional<ESeries> SeriesNamed(std::string_view name);

// The series a list such as "E24,E96" names, in E-number order whatever the
// order written: one to three different names separated by commas, without
// blanks. None for anything else: an unknown or repeated name, an empty one,
// or more than three, so that a caller falls back on its defaults.
std::optional<std::vector<ESeries>> SeriesListNamed(std::string_view list);

// "E24,E96": the list as SeriesListNamed reads it.
std::string SeriesListText(std::span<const ESeries> series);

// The tolerance parts of a series are usually made to, by IEC 60063: E6
// ±20%, E12 ±10%, E24 ±5%, E48 ±2%, E96 ±1%, E192 ±0.5%; in percent, and as
// the lines write it ("5", "0.5").
double TolerancePercent(ESeries series);
std::string_view ToleranceText(ESeries series);

// The values of one decade as the standard publishes them, in hundredths:
// 100 stands for 1.0, 470 for 4.7, 976 for 9.76. E24 and the series below it
// are the historic values (2.7, 3.3, 4.7, 8.2…), not the rounded geometric
// series; E192 has 9.20.
std::span<const int> DecadeOf(ESeries series);

// The series value hundredths × 10^(exponent − 2) (470 and 3 give 4700) as
// the double nearest it, the same double as the literal 4.7e3. None beyond
// the largest double, or below the smallest normal one, where a subnormal
// keeps too few digits to hold the series value.
std::optional<double> SeriesValue(int hundredths, int exponent);

// The series values around a number.
struct StandardNeighbours {
    double below;    // the largest series value at or below the number
    double above;    // the smallest series value at or above the number
    double nearest;  // whichever of the two differs less from the number
};

// The series values around a positive finite number, across decades (9.5 in
// E24 lies between 9.1 and 10; 0.99 between 0.91 and 1.0). A number that is
// a series value is its own below, above and nearest.
//
// The number is compared in its 15-significant-digit decimal form, so 4700,
// 0.47 and 4.7e-6 are E24 values exactly, whatever their binary rounding.
// "Nearest" is by difference, not by ratio: of 1.0 and 1.5 in E6, 1.24 is
// nearer 1.0, and a number exactly halfway goes to the higher value (1.25
// gives 1.5).
//
// A number that is zero, negative or not finite has none, and so does one at
// the ends of the double range whose neighbours lie beyond the largest double
// or below the smallest normal one (about 2.2e-308).
std::optional<StandardNeighbours> StandardValuesAround(double number, ESeries series);

}  // namespace elcalc
