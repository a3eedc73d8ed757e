#pragma once

#include <QSize>
#include <QStringView>

class QMessageBox;
class QWidget;

namespace elcalc::ui {

// How a window holds the size it was designed at. On X11, and wherever a
// window's own word on its size is kept, it keeps exactly that size. On
// Wayland the compositor configures a size for the states it puts a window
// in (maximized, tiled), and Qt's own title bar offers maximize whatever the
// window says: a window that refused the configured size would break the
// protocol and the compositor would end the connection, and the program with
// it. There a window takes any size from its designed size up, its content
// staying at its designed size and place.
enum class Sizing {
    Fixed,
    AtLeastDesigned,
};

// The sizing for the platform plugin of that name (QGuiApplication's
// platformName(): "xcb", "wayland", "wayland-egl", "offscreen" …).
Sizing SizingOn(QStringView platformName);

// The sizing for the platform the program runs on.
Sizing SizingHere();

// Gives a window without a layout its designed size, under the sizing.
void GiveDesignedSize(QWidget* window, QSize designed, Sizing sizing = SizingHere());

// A message box fixes its own size each time it is shown or laid out again;
// called after that, lets it take larger sizes under AtLeastDesigned, its
// content staying where the box laid it out. Does nothing under Fixed.
void LetMessageBoxGrow(QMessageBox* box, Sizing sizing = SizingHere());

}  // namespace elcalc::ui
