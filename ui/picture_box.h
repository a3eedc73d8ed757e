#pragma once

#include <QFrame>
#include <QString>

namespace elcalc::ui {

// A bordered box showing a vector drawing, scaled to fill the box with its
// proportions kept, so it stays crisp at any display scale. It can hold the
// focus, like any other control in its window's tab order.
class PictureBox : public QFrame {
    Q_OBJECT  // for its class name, by which its accessible interface is found

public:
    PictureBox(const QString& resource, QWidget* parent);

    QString Resource() const { return resource_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
};

}  // namespace elcalc::ui
