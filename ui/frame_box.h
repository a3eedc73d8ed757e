#pragma once

#include <QGroupBox>

namespace elcalc::ui {

// A captioned frame whose caption sits on its top border, so that controls
// placed near the top of a frame stay clear of it.
class FrameBox : public QGroupBox {
public:
    FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace elcalc::ui
