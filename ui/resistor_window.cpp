/*
 * Describes the resistor window as data: a parallel frame and a divider frame, each with buttons
 * that run a calculation over its text fields. It also holds two circuit pictures, unit labels in
 * 宋体, and the 返回 and 退出 buttons.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

// The design is built once, on the first call, and every window built from it shares the same
// object.
const WindowDesign& ResistorWindowDesign() {
    using enum ControlKind;
    using enum NavigationStep::Kind;
    // Every editable field here takes this one entry behaviour, so changing this constant changes
    // them all.
    constexpr Entry kEntry = Entry::FilteredSelectAll;
    // The point size of the four unit labels' 宋体 font; SongFont turns 10.5 points into round(10.5
    // × 96 / 72) = 14 pixels.
    constexpr double kUnitPoints = 10.5;
    // The tab values run from 0 to 23 without a gap, and the two diagrams come first, ahead of
    // both frames. The starting texts agree with one another: R1 = R2 = 10 gives a parallel
    // resistance of 10 × 10 / 20 = 5, and 12 V across 47 KΩ and 47 KΩ gives 12 × 47 / 94 = 6 V.
    // The frame named 分压计算 is given that name in .in by its members. 返回 opens the menu before
    // closing this window, while 退出 only closes it.
    static const WindowDesign design{
        .name = "电阻计算",
        .caption = "电阻计算",
        .clientWidth = 4860,
        .clientHeight = 4170,
        .controls = {
            {.name = "Picture1(0)", .kind = Picture, .text = ":/assets/divider.svg", .at = {2520, 2280, 1335, 1455},
             .tab = 0, .spoken = "分压电路图"},
            {.name = "Picture1(1)", .kind = Picture, .text = ":/assets/parallel.svg", .at = {2400, 360, 2175, 1335},
             .tab = 1, .spoken = "并联电路图"},
            {.name = "Frame1", .kind = Frame, .text = "并联计算", .at = {120, 120, 4575, 1695}, .tab = 2},
            {.name = "Command1", .kind = Button, .in = "Frame1", .text = "R1", .at = {120, 360, 735, 255}, .tab = 3,
             .tooltip = "计算R1", .runs = calculation::CalcParallelR1},
            {.name = "Command2", .kind = Button, .in = "Frame1", .text = "R2", .at = {120, 728, 735, 255}, .tab = 4,
             .tooltip = "计算R2", .runs = calculation::CalcParallelR2},
            {.name = "Command3", .kind = Button, .in = "Frame1", .text = "R并", .at = {120, 1080, 735, 255}, .tab = 5,
             .tooltip = "计算关联后的阻值", .runs = calculation::CalcParallel},
            {.name = field::R1, .kind = TextField, .in = "Frame1", .text = "10", .at = {1080, 352, 735, 270}, .tab = 6,
             .entry = kEntry, .spoken = "电阻R1"},
            {.name = field::R2, .kind = TextField, .in = "Frame1", .text = "10", .at = {1080, 720, 735, 270}, .tab = 7,
             .entry = kEntry, .spoken = "电阻R2"},
            {.name = field::RParallel, .kind = TextField, .in = "Frame1", .text = "5", .at = {1080, 1080, 735, 270},
             .tab = 8, .entry = kEntry, .spoken = "并联电阻R并"},
            {.name = "分压计算", .kind = Frame, .text = "分压计算", .at = {120, 2040, 3855, 1935}, .tab = 9},
            {.name = "Command4", .kind = Button, .text = "返回", .at = {4080, 3120, 615, 855}, .tab = 10,
             .tooltip = "返回到菜单页", .navigates = {{Open, "主窗口"}, {Close, "电阻计算"}}},
            {.name = "Command5", .kind = Button, .in = "分压计算", .text = "Vin", .at = {120, 360, 735, 255},
             .tab = 11, .tooltip = "计算输入电压", .runs = calculation::CalcDividerVin},
            {.name = "Command6", .kind = Button, .in = "分压计算", .text = "R1", .at = {120, 720, 735, 255},
             .tab = 12, .tooltip = "计算R1", .runs = calculation::CalcDividerR1},
            {.name = "Command7", .kind = Button, .in = "分压计算", .text = "R2", .at = {120, 1080, 735, 255},
             .tab = 13, .tooltip = "计算R2", .runs = calculation::CalcDividerR2},
            {.name = "Command8", .kind = Button, .in = "分压计算", .text = "Vout", .at = {120, 1440, 735, 255},
             .tab = 14, .tooltip = "计算分压后的电压", .runs = calculation::CalcDividerVout},
            {.name = field::Vin, .kind = TextField, .in = "分压计算", .text = "12", .at = {1080, 352, 735, 270},
             .tab = 15, .entry = kEntry, .spoken = "输入电压Vin（V）"},
            {.name = field::Text1, .kind = TextField, .in = "分压计算", .text = "47", .at = {1080, 712, 735, 270},
             .tab = 16, .entry = kEntry, .spoken = "电阻R1（KΩ）"},
            {.name = field::Text2, .kind = TextField, .in = "分压计算", .text = "47", .at = {1080, 1072, 735, 270},
             .tab = 17, .entry = kEntry, .spoken = "电阻R2（KΩ）"},
            {.name = field::Vout, .kind = TextField, .in = "分压计算", .text = "6", .at = {1080, 1432, 735, 270},
             .tab = 18, .entry = kEntry, .spoken = "输出电压Vout（V）"},
            {.name = "Label1(0)", .kind = Label, .in = "分压计算", .text = "V", .at = {1920, 360, 255, 255},
             .tab = 19, .songPoints = kUnitPoints},
            {.name = "Label1(1)", .kind = Label, .in = "分压计算", .text = "V", .at = {1920, 1440, 255, 255},
             .tab = 20, .songPoints = kUnitPoints},
            {.name = "Label1(2)", .kind = Label, .in = "分压计算", .text = "KΩ", .at = {1920, 720, 375, 255},
             .tab = 21, .songPoints = kUnitPoints},
            {.name = "Label1(3)", .kind = Label, .in = "分压计算", .text = "KΩ", .at = {1920, 1080, 495, 255},
             .tab = 22, .songPoints = kUnitPoints},
            {.name = "Command9", .kind = Button, .text = "退出", .at = {4080, 2160, 615, 855}, .tab = 23,
             .navigates = {{Close, "电阻计算"}}},
        },
    };
    // Returned by reference to the static, which lives until the program ends.
    return design;
}

}  // namespace elcalc::ui
