#include "ui/picture_box.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace elcalc::ui {
namespace {

// One icon per drawing for the whole program: the renderings Qt caches for an
// icon are then shared by every window that shows it, rather than cached
// anew for each window opened. The icons go with the application, while the
// plugin that draws them is still loaded.
QHash<QString, QIcon>* drawings = nullptr;

void ForgetDrawings() {
    delete drawings;
    drawings = nullptr;
}

const QIcon& Drawing(const QString& resource) {
    if (!drawings) {
        drawings = new QHash<QString, QIcon>;
        qAddPostRoutine(ForgetDrawings);
    }
    auto found = drawings->find(resource);
    if (found == drawings->end()) found = drawings->insert(resource, QIcon(resource));
    return *found;
}

}  // namespace

PictureBox::PictureBox(const QString& resource, QWidget* parent)
    : QFrame(parent), resource_(resource) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The drawing is read when the box is first painted, not when the window
    // is built, and through Qt's SVG icon plugin, which renders it for the
    // screen's pixel density and is loaded only once a picture is shown.
    QPainter painter(this);
    Drawing(resource_).paint(&painter, contentsRect(), Qt::AlignCenter);

    // The box can hold the focus, so it shows when it does.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace elcalc::ui
