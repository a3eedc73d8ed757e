#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "calc/names.h"

namespace elcalc::ui {

// A window's design, in the twips (1/1440 inch) it was drawn in.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// 15 twips are one device-independent pixel; Qt's high-DPI scaling does the rest.
constexpr int Pixels(int twips) { return (twips + 7) / 15; }
inline QRect Pixels(const TwipRect& r) {
    return QRect(Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height));
}

// The name of the entry field or hidden holder a calculation reads or writes,
// as the window's control is named.
inline QString ObjectNameOf(FieldName field) {
    const std::string_view spelling = field.Spelling();
    return QString::fromUtf8(spelling.data(), static_cast<qsizetype>(spelling.size()));
}

enum class ControlKind { Button, TextField, Label, Frame, Picture };

enum class Entry {
    Plain,
    Filtered,                 // NumericKeyFilter
    FilteredSelectAll,        // NumericKeyFilter and SelectAllOnFocus
    ReadOnlySelectAll,        // read-only, SelectAllOnFocus
};

enum class Tint { Default, Blue };
enum class Ground { Default, Light3D, InactiveBorder, TooltipBase };

struct NavigationStep {
    enum Kind { Open, Close } kind;
    const char* window;
};

// One row of a window's design table. Texts are UTF-8.
struct ControlDesign {
    const char* name;             // the control's name, e.g. "R并", "Label1(13)"
    ControlKind kind;
    const char* in = nullptr;     // the containing frame's name; nullptr for the window
    const char* text = "";        // caption or design text; a picture's resource path
    TwipRect at;
    int tab = -1;                 // tab index; -1 for none
    const char* tooltip = nullptr;
    Entry entry = Entry::Plain;
    const char* spoken = nullptr;  // accessible name of an entry field: quantity and unit
    const char* runs = nullptr;    // the calculation a button runs
    std::vector<NavigationStep> navigates{};  // what a navigation button does, in order
    double songPoints = 0;        // a label's own 宋体 font size; 0 for the window font
    Tint tint = Tint::Default;
    Ground ground = Ground::Default;
    const char* beneath = nullptr;  // the field a hidden holder lies beneath
    bool wraps = false;
};

struct WindowDesign {
    const char* name;             // e.g. "电阻计算"
    const char* caption;
    int clientWidth;              // twips
    int clientHeight;
    bool centred = true;
    Ground ground = Ground::Default;  // the window background
    std::vector<ControlDesign> controls;
    const char* spoken = nullptr;  // accessible description: what the window is
};

}  // namespace elcalc::ui
