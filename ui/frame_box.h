#pragma once

#include <QGroupBox>

namespace elcalc::ui {

// A captioned frame whose caption sits on its top border, so that controls
// placed near the top of a frame stay clear of it.
class FrameBox : public QGroupBox {
    Q_OBJECT  // for its class name, by which its accessible interface is found

public:
    FrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace elcalc::ui
