/*
 * Describes the capacitor window as a table that DesignedWindow builds from: an RC time-constant
 * frame, a reactance frame, and exit and return buttons. Each row carries its place in twips, a
 * tab index, and either the calculation it runs or its navigation steps. Entry fields are named by
 * field:: constants so that calculations find them. Labels carry the units, and spoken names give
 * the fields and the picture their accessible names.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

// Twips become pixels as (t + 7) / 15, so Command1's {120, 1215, 735, 255} lands at 8, 81 and is
// 49 by 17. Controls with .in are made inside that frame, so their places are relative to it.
const WindowDesign& CapacitorWindowDesign() {
    using enum ControlKind;
    using enum NavigationStep::Kind;
    // Built on the first call, with the same object returned after that. The default texts agree
    // with one another: 10 KΩ × 5 uF = 0.05 s, and 1/(2π × 70 KHz × 10 uF) ≈ 0.23 Ω. Command5's
    // steps run in order, closing this window before opening 主窗口.
    static const WindowDesign design{
        .name = "电容相关",
        .caption = "电容相关",
        .clientWidth = 4920,
        .clientHeight = 3645,
        .controls = {
            {.name = "Frame1", .kind = Frame, .text = "时间常数计算", .at = {120, 120, 4335, 1815}, .tab = 0},
            {.name = "Command1", .kind = Button, .in = "Frame1", .text = "时间常数", .at = {120, 1215, 735, 255},
             .tab = 1, .tooltip = "等于充放电容间", .runs = calculation::CalcTimeConstant},
            {.name = field::T, .kind = TextField, .in = "Frame1", .text = "0.05", .at = {960, 1200, 735, 270}, .tab = 2,
             .spoken = "时间常数（秒）"},
            {.name = field::C, .kind = TextField, .in = "Frame1", .text = "5", .at = {960, 840, 735, 270}, .tab = 3,
             .spoken = "电容（uF）"},
            {.name = field::R, .kind = TextField, .in = "Frame1", .text = "10", .at = {960, 480, 735, 270}, .tab = 4,
             .spoken = "电阻（KΩ）"},
            {.name = "Picture1", .kind = Picture, .in = "Frame1", .text = ":/assets/rc_loop.svg",
             .at = {2400, 120, 1815, 1575}, .tab = 5, .spoken = "RC电路图"},
            {.name = "Label1(1)", .kind = Label, .in = "Frame1", .text = "电容：", .at = {120, 855, 615, 255}, .tab = 6},
            {.name = "Label1(0)", .kind = Label, .in = "Frame1", .text = "电阻：", .at = {120, 495, 615, 255}, .tab = 7},
            {.name = "Label1(2)", .kind = Label, .in = "Frame1", .text = "KΩ", .at = {1800, 488, 375, 255}, .tab = 8},
            {.name = "Label1(3)", .kind = Label, .in = "Frame1", .text = "uF", .at = {1800, 848, 375, 255}, .tab = 9},
            {.name = "Label1(4)", .kind = Label, .in = "Frame1", .text = "秒", .at = {1800, 1208, 255, 255}, .tab = 10},
            {.name = "Frame2", .kind = Frame, .text = "容抗", .at = {120, 2160, 1935, 1335}, .tab = 11},
            {.name = "Label1(5)", .kind = Label, .in = "Frame2", .text = "频率：", .at = {120, 240, 615, 255}, .tab = 12},
            {.name = "Command2", .kind = Button, .in = "Frame2", .text = "容抗", .at = {120, 968, 495, 255}, .tab = 13,
             .runs = calculation::CalcReactance},
            {.name = field::C1, .kind = TextField, .in = "Frame2", .text = "10", .at = {720, 600, 615, 270}, .tab = 14,
             .spoken = "电容（uF）"},
            {.name = field::F, .kind = TextField, .in = "Frame2", .text = "70", .at = {720, 240, 615, 270}, .tab = 15,
             .spoken = "频率（KHz）"},
            {.name = field::X, .kind = TextField, .in = "Frame2", .text = "0.23", .at = {720, 960, 615, 270}, .tab = 16,
             .spoken = "容抗（Ω）"},
            {.name = "Label1(7)", .kind = Label, .in = "Frame2", .text = "uF", .at = {1440, 608, 255, 255}, .tab = 17},
            {.name = "Label1(8)", .kind = Label, .in = "Frame2", .text = "KHz", .at = {1440, 248, 375, 255}, .tab = 18},
            {.name = "Label1(9)", .kind = Label, .in = "Frame2", .text = "Ω", .at = {1440, 968, 375, 255}, .tab = 19},
            {.name = "Command3", .kind = Button, .in = "Frame2", .text = "电容", .at = {120, 608, 495, 255}, .tab = 20,
             .runs = calculation::CalcCapacitance},
            {.name = "Command4", .kind = Button, .text = "退出", .at = {2640, 2880, 855, 495}, .tab = 21,
             .navigates = {{Close, "电容相关"}}},
            {.name = "Command5", .kind = Button, .text = "返回", .at = {3720, 2880, 855, 495}, .tab = 22,
             .navigates = {{Close, "电容相关"}, {Open, "主窗口"}}},
        },
    };
    // A reference to the one static table, so every window built from it shares the same rows.
    return design;
}

}  // namespace elcalc::ui
