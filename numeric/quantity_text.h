#pragma once

#include <string_view>

namespace elcalc {

// The unit a free-text field works in.
enum class FieldUnit { KiloOhm, Ohm, MicroFarad, KiloHertz };

// The value of a free-text field's text in the unit the field works in,
// read as an engineer writes it. The text is first taken as the letters it
// shows: full-width forms (ｎ, ｋ, Ｈｚ, １００, ．) as their ASCII letters, and
// every Unicode space separator (U+3000, U+00A0, U+2009, U+202F…) as a
// blank. After the number (blanks allowed around it) may stand an SI prefix
// — p n u µ μ m k M G, P N U K alike, "m" always milli and "M" mega, and in
// the ohm fields R or r for ohms — or, in a number of plain digits with at
// most a "+" before them, the same letter may take the decimal point's place
// (RKM: 4k7, 2M2, 4u7, 4R7, R47); then the field's own unit in any case (Ω,
// ohm or ohms, F, Hz). Nothing but blanks may follow. "4k7" in a KΩ field
// reads 4.7, "100n" in a µF field 0.1, "50Hz" in a KHz field 0.05. A prefix
// after an exponent does not count. Any other text reads exactly as ValueOf
// reads it, a plain number in the field's own unit above all.
double QuantityOf(std::string_view text, FieldUnit unit);

// How a free-text field was read: its value in the field's unit, and
// whether the text was a plain number that ValueOf reads whole (ASCII
// blanks around it aside), which needs no word on how it was read.
struct QuantityReading {
    double value = 0;
    bool plain = true;
};
QuantityReading ReadQuantity(std::string_view text, FieldUnit unit);

}  // namespace elcalc
