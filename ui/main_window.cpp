/*
 * Describes the opening menu as data: its caption, its client size, a tooltip-base ground and six
 * buttons in two columns. Each button lists the navigation steps it takes when pressed.
 */
#include "ui/window_designs.h"

namespace elcalc::ui {

const WindowDesign& MainWindowDesign() {
    using enum ControlKind;
    using enum NavigationStep::Kind;
    // A static local, built on the first call and returned by reference from then on. The tab
    // values make 三极管计算 come first, then 振荡频率, 电容相关, 电阻计算, 公式 and 退出. Calculator buttons close the
    // menu before opening their window, 公式 opens on top of the menu, and 退出 only closes the menu.
    static const WindowDesign design{
        .name = "主窗口",
        .caption = "主窗口",
        .clientWidth = 4290,
        .clientHeight = 3270,
        .ground = Ground::TooltipBase,
        .controls = {
            {.name = "Command1", .kind = Button, .text = "电阻计算", .at = {480, 240, 1335, 735}, .tab = 3,
             .navigates = {{Close, "主窗口"}, {Open, "电阻计算"}}},
            {.name = "Command2", .kind = Button, .text = "三极管计算", .at = {2400, 240, 1335, 735}, .tab = 0,
             .navigates = {{Close, "主窗口"}, {Open, "三极管计算"}}},
            {.name = "Command3", .kind = Button, .text = "振荡频率", .at = {480, 1200, 1335, 735}, .tab = 1,
             .navigates = {{Close, "主窗口"}, {Open, "振荡频率"}}},
            {.name = "Command4", .kind = Button, .text = "电容相关", .at = {2400, 1200, 1335, 735}, .tab = 2,
             .navigates = {{Close, "主窗口"}, {Open, "电容相关"}}},
            {.name = "Command5", .kind = Button, .text = "公式", .at = {480, 2160, 1335, 735}, .tab = 4,
             .navigates = {{Open, "公式"}}},
            {.name = "Command6", .kind = Button, .text = "退出", .at = {2400, 2160, 1335, 735}, .tab = 5,
             .navigates = {{Close, "主窗口"}}},
        },
    };
    return design;
}

}  // namespace elcalc::ui
