#include "ui/picture_box.h"

#include <QPainter>
#include <QSvgRenderer>

namespace elcalc::ui {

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
    // is built, so opening a window costs no more than the controls.
    QSvgRenderer renderer(resource_);
    if (!renderer.isValid()) return;
    QSizeF size = renderer.defaultSize();
    size.scale(contentsRect().size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(contentsRect()).center());
    QPainter painter(this);
    renderer.render(&painter, target);
}

}  // namespace elcalc::ui
