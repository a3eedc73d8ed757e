#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QPoint;
class QScreen;
class QWidget;

namespace elcalc::ui {

// What a field's tooltip tells, in this order.
struct ToolTipContent {
    QString wholeText;
    QStringList explanation;
    QImage picture;
    QStringList standard;
    bool Empty() const { return wholeText.isEmpty() && explanation.isEmpty() && standard.isEmpty(); }
};

QString WholeToolTip(const ToolTipContent& content);
QString BoundedToolTip(const ToolTipContent& content, int maxHeight, const QScreen* screen);
void ShowAccountToolTip(QWidget* field, const QPoint& globalPos, const ToolTipContent& content);

}  // namespace elcalc::ui
