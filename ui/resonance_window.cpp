/*
 * Describes the resonance window as data: an LC series frame and an RLC parallel frame, each with
 * input fields, a 频率 button that runs its calculation, an output field that starts as "？", and
 * unit labels. It also holds 退出 and 返回 buttons. In each frame a label shares its output field's
 * rectangle and names it in .beneath; a calculation can write into such a label by name, since
 * CarryOut falls back to a QLabel when no entry field has that name.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

const WindowDesign& ResonanceWindowDesign() {
    using enum ControlKind;
    using enum NavigationStep::Kind;
    // Plain Filtered entry, unlike the resistor window's FilteredSelectAll. The two output fields,
    // F and Hz, take no .entry at all.
    constexpr Entry kEntry = Entry::Filtered;
    // The tab values are not in screen order. H, the series frame's inductance, is at 22, after
    // every control of the parallel frame, and its 电感： label is at 23. The two labels with
    // .beneath repeat the geometry of F and Hz, {720, 1080} and {720, 1320} with width 855, and
    // their visible texts (电感：, 电阻：) are not the frequency. 返回 closes this window before opening
    // the menu, the reverse of the resistor window's order.
    static const WindowDesign design{
        .name = "振荡频率",
        .caption = "振荡频率",
        .clientWidth = 4680,
        .clientHeight = 2550,
        .controls = {
            {.name = "Frame1(0)", .kind = Frame, .text = "LC串联谐振", .at = {120, 120, 2055, 1455}, .tab = 0},
            {.name = "Frame1(1)", .kind = Frame, .text = "RLC并联谐振", .at = {2400, 120, 2055, 1695}, .tab = 1},
            {.name = field::Label1_0, .kind = Label, .in = "Frame1(0)", .text = "电感：", .at = {720, 1080, 855, 255},
             .tab = 2, .beneath = field::F},
            {.name = "Label1(1)", .kind = Label, .in = "Frame1(0)", .text = "电容：", .at = {120, 728, 615, 255}, .tab = 3},
            {.name = "Label1(2)", .kind = Label, .in = "Frame1(1)", .text = "电感：", .at = {120, 248, 615, 255}, .tab = 4},
            {.name = "Label1(3)", .kind = Label, .in = "Frame1(1)", .text = "电容：", .at = {120, 608, 615, 255}, .tab = 5},
            {.name = "Label1(4)", .kind = Label, .in = "Frame1(1)", .text = "电阻：", .at = {120, 968, 615, 255}, .tab = 6},
            {.name = "Command1", .kind = Button, .in = "Frame1(0)", .text = "频率", .at = {120, 1088, 495, 255},
             .tab = 7, .runs = calculation::CalcLcSeries},
            {.name = field::C, .kind = TextField, .in = "Frame1(0)", .text = "10", .at = {720, 720, 855, 270}, .tab = 8,
             .entry = kEntry, .spoken = "电容（uF）"},
            {.name = field::F, .kind = TextField, .in = "Frame1(0)", .text = "？", .at = {720, 1080, 855, 270}, .tab = 9,
             .spoken = "频率（Hz）"},
            {.name = "Label1(5)", .kind = Label, .in = "Frame1(0)", .text = "uH", .at = {1680, 375, 255, 255}, .tab = 10},
            {.name = "Label1(6)", .kind = Label, .in = "Frame1(0)", .text = "uF", .at = {1680, 735, 255, 255}, .tab = 11},
            {.name = "Label1(7)", .kind = Label, .in = "Frame1(0)", .text = "Hz", .at = {1680, 1095, 255, 255}, .tab = 12},
            {.name = "Command2", .kind = Button, .in = "Frame1(1)", .text = "频率", .at = {120, 1328, 495, 255},
             .tab = 13, .runs = calculation::CalcRlcParallel},
            {.name = field::L, .kind = TextField, .in = "Frame1(1)", .text = "10", .at = {720, 240, 855, 270},
             .tab = 14, .entry = kEntry, .spoken = "电感（uH）"},
            {.name = field::uF, .kind = TextField, .in = "Frame1(1)", .text = "10", .at = {720, 600, 855, 270},
             .tab = 15, .entry = kEntry, .spoken = "电容（uF）"},
            {.name = field::R, .kind = TextField, .in = "Frame1(1)", .text = "100", .at = {720, 960, 855, 270},
             .tab = 16, .entry = kEntry, .spoken = "电阻（Ω）"},
            {.name = field::Hz, .kind = TextField, .in = "Frame1(1)", .text = "？", .at = {720, 1320, 855, 270},
             .tab = 17, .spoken = "频率（Hz）"},
            {.name = "Label1(8)", .kind = Label, .in = "Frame1(1)", .text = "uH", .at = {1680, 248, 255, 255}, .tab = 18},
            {.name = "Label1(9)", .kind = Label, .in = "Frame1(1)", .text = "uF", .at = {1680, 608, 255, 255}, .tab = 19},
            {.name = "Label1(10)", .kind = Label, .in = "Frame1(1)", .text = "Hz", .at = {1680, 1328, 255, 255}, .tab = 20},
            {.name = "Label1(11)", .kind = Label, .in = "Frame1(1)", .text = "Ω", .at = {1680, 968, 255, 255}, .tab = 21},
            {.name = field::H, .kind = TextField, .in = "Frame1(0)", .text = "10", .at = {720, 360, 855, 270},
             .tab = 22, .entry = kEntry, .spoken = "电感（uH）"},
            {.name = "Label1(12)", .kind = Label, .in = "Frame1(0)", .text = "电感：", .at = {120, 368, 615, 255}, .tab = 23},
            {.name = field::Label1_13, .kind = Label, .in = "Frame1(1)", .text = "电阻：", .at = {720, 1320, 855, 255},
             .tab = 24, .beneath = field::Hz},
            {.name = "Command3", .kind = Button, .text = "退出", .at = {2520, 2040, 855, 375}, .tab = 25,
             .navigates = {{Close, "振荡频率"}}},
            {.name = "Command4", .kind = Button, .text = "返回", .at = {3600, 2040, 855, 375}, .tab = 26,
             .navigates = {{Close, "振荡频率"}, {Open, "主窗口"}}},
        },
    };
    return design;
}

}  // namespace elcalc::ui
