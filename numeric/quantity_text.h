#pragma once

#include <string_view>

namespace elcalc {

// The unit a free-text field works in.
enum class FieldUnit { KiloOhm, Ohm, MicroFarad, KiloHertz };

// The value of a free-text field's text in the unit the field works in,
// read as an engineer writes it. After the number (blanks allowed around
// it) may stand an SI prefix — p n u U µ μ m k K M G, "m" always milli, and
// in the ohm fields R or r for ohms — or, in a number of plain digits, the
// same letter may take the decimal point's place (RKM: 4k7, 2M2, 4u7, 4R7,
// R47); then the field's own unit in any case (Ω or ohm, F, Hz). Nothing
// but blanks may follow. "4k7" in a KΩ field reads 4.7, "100n" in a µF field
// 0.1, "50Hz" in a KHz field 0.05. A prefix after an exponent does not
// count. Any other text reads exactly as ValueOf reads it, a plain number
// in the field's own unit above all.
double QuantityOf(std::string_view text, FieldUnit unit);

// How a free-text field was read: its value in the field's unit, and
// whether the text was a plain number that the design's reading takes
// whole (blanks around it aside), which needs no word on how it was read.
struct QuantityReading {
    double value = 0;
    bool plain = true;
};
QuantityReading ReadQuantity(std::string_view text, FieldUnit unit);

}  // namespace elcalc
