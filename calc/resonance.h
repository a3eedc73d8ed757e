#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/names.h"
#include "calc/outcome.h"

namespace elcalc {

// The resonance frequency of an ideal LC circuit from H (µH) and C (µF). Sets
// the hidden holder Label1(0) to the unscaled frequency, then writes F.
CalcOutcome CalcLcSeries(std::string_view h, std::string_view c);

// The resonance frequency of a parallel RLC circuit, from L (µH), uF (µF)
// and the inductor's series resistance R (Ω). Sets the hidden holder
// Label1(13) to the unscaled frequency, then writes Hz.
CalcOutcome CalcRlcParallel(std::string_view l, std::string_view uF, std::string_view r);

// The frequency a holder text keeps, ranged into plain hertz, "K" or "M";
// none when it lies beyond the double range.
std::optional<std::string> ScaledFrequencyText(std::string_view holderText);

// The same written to the target field, or the out-of-range message.
CalcEffect ScaleFrequency(std::string_view holderText, FieldName target);

}  // namespace elcalc
