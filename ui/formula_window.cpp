/*
 * Describes the formula reference window as static data: a window of the given client size, not
 * centred, holding eleven labels. Captions for each calculator alternate with the formulas it
 * uses, and the formulas are tinted blue and allowed to wrap. The `spoken` string sums the
 * window's content up in one phrase.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

// Built once, on the first call, as a function-local static, and returned by reference. Every
// caller therefore shares the same design, and it lives until the program ends.
const WindowDesign& FormulaWindowDesign() {
    using enum ControlKind;
    static const WindowDesign design{
        .name = "公式",
        .caption = "用到的公式",
        .clientWidth = 4950,
        .clientHeight = 3720,
        .centred = false,
        .controls = {
            {.name = "Label1(0)", .kind = Label, .text = "计算公式", .at = {1800, 120, 975, 255}},
            {.name = "Label1(1)", .kind = Label, .text = "电阻并联计算公式：", .at = {120, 360, 1815, 255}},
            {.name = "Label1(2)", .kind = Label, .text = "R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)",
             .at = {240, 600, 1695, 375}, .tint = Tint::Blue, .ground = Ground::Light3D, .wraps = true},
            {.name = "Label1(6)", .kind = Label, .text = "电阻分压计算公式：", .at = {120, 1080, 1815, 255}},
            {.name = "Label1(5)", .kind = Label,
             .text = "Vout=Vin/(R1+R2)*R2  R1=(Vin-Vout)/(Vout/R2) Vin=(R1+R2)*Vout/R2  R2=Vout/[(Vin-Vout)/R1]",
             .at = {240, 1320, 2175, 735}, .tint = Tint::Blue, .wraps = true},
            {.name = "Label1(4)", .kind = Label, .text = "三极管放大倍数计算公式：", .at = {120, 2160, 2295, 255}},
            {.name = "Label1(3)", .kind = Label, .text = "β=Icmax/Ib", .at = {240, 2400, 1815, 255},
             .tint = Tint::Blue, .wraps = true},
            {.name = "Label1(10)", .kind = Label, .text = "LC串联谐计算公式：", .at = {120, 2640, 1815, 255}},
            {.name = "Label1(9)", .kind = Label, .text = "f=1/[2π(√LC)]", .at = {240, 2880, 1815, 255},
             .tint = Tint::Blue, .wraps = true},
            {.name = "Label1(8)", .kind = Label, .text = "RLC并联谐振计算公式：", .at = {120, 3120, 2055, 255}},
            {.name = "Label1(7)", .kind = Label, .text = "f=[1/2π(√LC)]*(√1-CR^2/L)", .at = {240, 3360, 2655, 255},
             .tint = Tint::Blue, .wraps = true},
        },
        .spoken = "电阻并联、电阻分压、三极管放大倍数、LC串联谐振和RLC并联谐振的计算公式",
    };
    return design;
}

}  // namespace elcalc::ui
