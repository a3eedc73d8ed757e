/*
 * The design table of the window that works out β: a frame holds the Icmax and Ib entry fields
 * with their labels and a button that runs CalcBeta into the read-only Beta field, while outside
 * the frame one button closes this window and another closes it and opens the main window.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

const WindowDesign& TransistorWindowDesign() {
    using enum ControlKind;
    using enum NavigationStep::Kind;
    // Built on the first call only; each field's text is its starting content, and Beta's 16.667
    // is 0.5 divided by 0.03, rounded to three places.
    static const WindowDesign design{
        .name = "三极管计算",
        .caption = "三极管计算",
        .clientWidth = 2775,
        .clientHeight = 1575,
        .controls = {
            {.name = "Frame1", .kind = Frame, .text = "β值计算", .at = {120, 120, 1935, 1335}, .tab = 0},
            {.name = "Label1(0)", .kind = Label, .in = "Frame1", .text = "Icmax：", .at = {120, 248, 615, 255},
             .tab = 1, .tooltip = "集电极最大电流"},
            {.name = "Label1(1)", .kind = Label, .in = "Frame1", .text = "Ib：", .at = {360, 608, 375, 255},
             .tab = 2, .tooltip = "基极电流"},
            {.name = "Command1", .kind = Button, .in = "Frame1", .text = "算β值", .at = {120, 975, 735, 255},
             .tab = 3, .runs = calculation::CalcBeta},
            {.name = field::Icmax, .kind = TextField, .in = "Frame1", .text = "0.5", .at = {960, 240, 735, 270},
             .tab = 4, .entry = Entry::FilteredSelectAll, .spoken = "集电极最大电流Icmax"},
            {.name = field::Ib, .kind = TextField, .in = "Frame1", .text = "0.03", .at = {960, 600, 735, 270},
             .tab = 5, .entry = Entry::FilteredSelectAll, .spoken = "基极电流Ib"},
            {.name = field::Beta, .kind = TextField, .in = "Frame1", .text = "16.667", .at = {960, 960, 735, 270},
             .tab = 6, .entry = Entry::ReadOnlySelectAll, .spoken = "放大倍数β", .ground = Ground::InactiveBorder},
            {.name = "Command2", .kind = Button, .text = "退出", .at = {2160, 240, 495, 495}, .tab = 7,
             .navigates = {{Close, "三极管计算"}}},
            {.name = "Command3", .kind = Button, .text = "返回", .at = {2160, 840, 495, 495}, .tab = 8,
             .navigates = {{Close, "三极管计算"}, {Open, "主窗口"}}},
        },
    };
    // A reference to the one static table, valid until the program ends.
    return design;
}

}  // namespace elcalc::ui
