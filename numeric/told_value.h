#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace elcalc {

// Every value the program tells beside a result — the value a field's
// pattern hides, what follows from it, a curve's labels — is written by one
// rule: rounded to three significant digits (half away from zero, on its
// 15-digit decimal form), then in the rung of its unit's prefixes in which
// it is at least 1 and below 1,000. The rungs, by the SI unit named:
//   "F"   uF nF pF            "V"  V mV uV
//   "Ω"   MΩ KΩ Ω mΩ uΩ       "A"  A mA uA nA
//   "s"   秒 毫秒 微秒 纳秒 皮秒  "W"  W mW uW nW pW
//   "Hz"  GHz MHz KHz Hz mHz
// Below the lowest rung a value stays in it down to 0.001 of it ("0.159
// pF"); beyond the rungs it is a mantissa times ten to a power ("1.59×10⁻⁴
// pF", "1.20×10⁴ V"). Without a unit ("") plain decimals from 0.0001 to below
// a million, the same powers of ten beyond. The sign is written "-", and the
// number always with a point, whatever the locale. Nothing for zero or for a
// value that is not finite: neither tells anything. No text is longer than
// 24 characters.
std::optional<std::string> ToldValueText(double value, std::string_view unit);

// Whether a field's text, read back as the number it stands for, says the
// value to three significant digits at least: it lies within half a unit of
// the value's third digit. "65.80" for 65.8 does, "12.35" for 12.3496 does,
// "0.005" for 0.0047 does not, nor "0" for 1e-8.
bool SaysAsMuchAs(double readBack, double value);

// The shortest plain decimal that reads back as exactly this number ("0.1",
// "4.7", "0.0047"), a point for the decimal mark whatever the locale; the
// same times ten to a power below a millionth and from 10^15 on
// ("1.5×10⁻²⁰"). "nan", "inf" or "-inf" for a number that is not
// finite.
std::string ShortestDecimalText(double number);

}  // namespace elcalc
