#include "ui/window_size.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QWidget>

namespace elcalc::ui {

Sizing SizingOn(QStringView platformName) {
    // Every Wayland plugin is named so: wayland, wayland-egl,
    // wayland-xcomposite-egl …
    return platformName.startsWith(u"wayland") ? Sizing::AtLeastDesigned : Sizing::Fixed;
}

Sizing SizingHere() { return SizingOn(QGuiApplication::platformName()); }

void GiveDesignedSize(QWidget* window, QSize designed, Sizing sizing) {
    if (sizing == Sizing::Fixed) {
        window->setFixedSize(designed);
        return;
    }
    // The controls are placed by their designed rectangles, not by a layout:
    // a larger window leaves them where they are, with its own ground around.
    window->setMinimumSize(designed);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(designed);
}

void LetMessageBoxGrow(QMessageBox* box, Sizing sizing) {
    if (sizing == Sizing::Fixed) return;
    box->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The box's layout would spread its icon, text and button over a larger
    // box; as laid out at the size the box chose, they stay.
    if (QLayout* layout = box->layout()) layout->setEnabled(false);
}

}  // namespace elcalc::ui
