#include "ui/account_tool_tip.h"

#include <QBuffer>
#include <QToolTip>
#include <QWidget>

namespace elcalc::ui {

QString WholeToolTip(const ToolTipContent& content) {
    QStringList lines;
    QStringList rich;
    bool pictured = false;
    const auto add = [&](const QStringList& part, const QImage& picture) {
        if (part.isEmpty()) return;
        const QString text = part.join(u'\n');
        lines << text;
        QString html = text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        if (!picture.isNull()) {
            pictured = true;
            QByteArray png;
            QBuffer buffer(&png);
            picture.save(&buffer, "PNG");
            const QSize size = picture.deviceIndependentSize().toSize();
            html += QStringLiteral("<br><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\">")
                        .arg(QString::fromLatin1(png.toBase64()))
                        .arg(size.width())
                        .arg(size.height());
        }
        rich << html;
    };
    if (!content.wholeText.isEmpty()) add({content.wholeText}, {});
    add(content.explanation, content.picture);
    add(content.standard, {});
    return pictured ? QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(rich.join(QStringLiteral("<br>")))
                    : lines.join(u'\n');
}

QString BoundedToolTip(const ToolTipContent& content, int, const QScreen*) { return WholeToolTip(content); }

void ShowAccountToolTip(QWidget* field, const QPoint& globalPos, const ToolTipContent& content) {
    QToolTip::showText(globalPos, WholeToolTip(content), field);
}

}  // namespace elcalc::ui
