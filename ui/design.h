#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string_view>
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

// A control's name in a design table. An entry field, or a hidden holder
// beneath one, is named by its FieldName, the name the calculations read and
// write it by, so that a misspelt one does not compile; any other control by
// the name it was drawn with, e.g. "Command1", "Label1(3)".
class ControlName {
public:
    constexpr ControlName(FieldName field) : spelling_(field.Spelling()), field_(field) {}
    constexpr ControlName(const char* drawn) : spelling_(drawn) {}

    constexpr std::string_view Spelling() const { return spelling_; }
    // The field or holder that the control is, if it is one.
    constexpr std::optional<FieldName> Field() const { return field_; }

private:
    std::string_view spelling_;
    std::optional<FieldName> field_;
};

// The object name of the control a design names, by which it is found.
inline QString ObjectNameOf(const ControlName& name) {
    const std::string_view spelling = name.Spelling();
    return QString::fromUtf8(spelling.data(), static_cast<qsizetype>(spelling.size()));
}
inline QString ObjectNameOf(FieldName field) { return ObjectNameOf(ControlName(field)); }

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
    ControlName name;             // e.g. field::RParallel, field::Label1_13, "Command1"
    ControlKind kind;
    const char* in = nullptr;     // the containing frame's name; nullptr for the window
    const char* text = "";        // caption or design text; a picture's resource path
    TwipRect at;
    int tab = -1;                 // tab index; -1 for none
    const char* tooltip = nullptr;
    Entry entry = Entry::Plain;
    const char* spoken = nullptr;  // accessible name of an entry field: quantity and unit
    std::optional<CalculationName> runs = std::nullopt;  // the calculation a button runs
    std::vector<NavigationStep> navigates{};  // what a navigation button does, in order
    double songPoints = 0;        // a label's own 宋体 font size; 0 for the window font
    Tint tint = Tint::Default;
    Ground ground = Ground::Default;
    std::optional<FieldName> beneath = std::nullopt;  // the field a hidden holder lies beneath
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
