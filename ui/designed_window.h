#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/design.h"

namespace elcalc::ui {

class Navigator;
class AccountPresenter;

// A top-level window built from its design table: every control with its
// name, place, tab order, behaviours and wiring. The windows differ only in
// their tables.
class DesignedWindow : public QWidget {
    Q_OBJECT  // for its class name, by which its accessible interface is found

public:
    DesignedWindow(const WindowDesign& design, Navigator& navigator);

    QString Name() const { return objectName(); }
    bool Centred() const { return centred_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* MakeControl(const ControlDesign& control, QWidget* parent);
    void RunCalculation(CalculationName name);
    void Navigate(const std::vector<NavigationStep>& steps);
    // The colours the design fixes, made to read on the grounds they are
    // drawn on under the current colour scheme.
    void ApplyDesignColours();

    struct Coloured {
        QWidget* widget;
        Tint tint;
        Ground ground;
    };

    Navigator& navigator_;
    bool centred_;
    Ground ground_;
    std::vector<Coloured> coloured_;
    AccountPresenter* accounts_;
};

}  // namespace elcalc::ui
