// A result's account in a tooltip: whole as the field holds it, and bounded
// as it is shown — the picture and the last standard values left to the
// panel when the screen has no room for them, a wrapped line indented under
// its start, and never opened over the pointer.

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include "ui/account_tool_tip.h"
#include "ui_test_support.h"

using elcalc::ui::BoundedToolTip;
using elcalc::ui::ShowAccountToolTip;
using elcalc::ui::ToolTipContent;
using elcalc::ui::WholeToolTip;

Q_DECLARE_METATYPE(ToolTipContent)

namespace {

const QString kLeftToPanel = QStringLiteral("……（Alt+↓ 或点击右上角的三角：全部）");
// Where a picture stands among the lines a rich text shows.
const QString kPictureLine = QString(QChar::ObjectReplacementCharacter);

QImage Picture(QSize size) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return picture;
}

QStringList Explanation() {
    return {"读作：Vin = 12 V，Vout = 5 V，R2 = 47 KΩ", "R1 = 65.80 KΩ", "由此可知：", "电流：106 uA",
            "R1功率：739 uW", "输出电阻 R1∥R2：27.4 KΩ"};
}

// The divider's R1 offered in E12, E24 and E96: with the whole text and
// the explanation, 26 lines.
ToolTipContent DividerAccount() {
    return {"65.800000000000000000000",
            Explanation(),
            Picture({200, 100}),
            {"标准值：",
             "E12：56.00 KΩ（-14.89%），Vout = 5.44 V，±10%：5.02 … 5.90 V",
             "E12：68.00 KΩ（+3.34%），Vout = 4.90 V，±10%：4.61 … 5.20 V，最接近",
             "E12 两只并联：68.00 ∥ 2,700.00 KΩ = 66.33 KΩ（+0.81%），Vout = 4.97 V，±10%：4.69 … 5.26 V",
             "E12 三只：6.80 + 12.00 + 47.00 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±10%：4.72 … 5.29 V",
             "E12 一对：R1 = 68.00 KΩ，R2 = 47.00 KΩ，Vout = 4.90 V（-1.91%），±10%：4.43 … 5.38 V",
             "E24：62.00 KΩ（-5.78%），Vout = 5.17 V，±5%：5.03 … 5.33 V",
             "E24：68.00 KΩ（+3.34%），Vout = 4.90 V，±5%：4.76 … 5.05 V，最接近",
             "E24 两只并联：68.00 ∥ 2,000.00 KΩ = 65.76 KΩ（-0.05%），Vout = 5.00 V，±5%：4.86 … 5.15 V",
             "E24 三只：6.80 + 20.00 + 39.00 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±5%：4.86 … 5.15 V",
             "E24 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%），±5%：4.68 … 5.26 V",
             "E24 三只：R1 = 56.00 KΩ，R2 = 20.00 + 20.00 KΩ，Vout = 5.00 V（0.00%），±5%：4.71 … 5.29 V",
             "E96：64.90 KΩ（-1.37%），Vout = 5.04 V，±1%：5.01 … 5.07 V",
             "E96：66.50 KΩ（+1.06%），Vout = 4.97 V，±1%：4.94 … 5.00 V，最接近",
             "E96 两只串联：30.10 + 35.70 KΩ = 65.80 KΩ（0.00%），Vout = 5.00 V，±1%：4.97 … 5.03 V",
             "E96 一对：R1 = 66.50 KΩ，R2 = 47.50 KΩ，Vout = 5.00 V（0.00%），±1%：4.94 … 5.06 V",
             "E96 三只：R1 = 66.50 KΩ，R2 = 23.70 + 23.70 KΩ，Vout = 5.00 V（0.00%），±1%：4.96 … 5.04 V",
             "E96 两只并联：66.50 ∥ 6,190.00 KΩ = 65.79 KΩ（-0.01%），Vout = 5.00 V，±1%：4.97 … 5.03 V",
             "E96 三只：64.90 + 0.453 + 0.453 KΩ = 65.81 KΩ（+0.01%），Vout = 5.00 V，±1%：4.97 … 5.03 V"}};
}

// A capacitor's choices in three series, each with its spread on an
// indented continuation line.
ToolTipContent CapacitorAccount() {
    QStringList standard{"标准值："};
    for (const char* series : {"E6", "E12", "E24"}) {
        for (const char* choice : {"：6.800 uF（-31.21%），X = 0.334 Ω", "：10.000 uF（+1.16%），X = 0.227 Ω，最接近",
                                      " 两只串联：10.000、1,000.000 uF = 9.901 uF（+0.16%），X = 0.230 Ω",
                                      " 三只：10.000 串 1,000.000 串 6,800.000 uF = 9.887 uF（+0.01%），X = 0.230 Ω"}) {
            standard << QString(series) + choice + "\n　　±20%：0.191 … 0.287 Ω";
        }
    }
    return {{}, {"读作：F = 70 Hz，X = 0.23 Ω", "C1 = 9.885 uF"}, {}, standard};
}

ToolTipContent ShortAccount() {
    return {{}, {"读作：R = 4.7 KΩ", "T = 47.0 毫秒"}, {}, {"标准值：", "E24：4.70 KΩ（0.00%），最接近"}};
}

// The lines a rich text shows, a picture as kPictureLine.
QStringList ShownLines(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) lines << block.text();
    return lines;
}

// The content's entries — the whole text, each explanation line, the
// picture, each standard-value line with its continuation — each as the
// lines it shows.
QList<QStringList> Entries(const ToolTipContent& content) {
    QList<QStringList> entries;
    if (!content.wholeText.isEmpty()) entries << QStringList{content.wholeText};
    for (const QString& line : content.explanation) entries << QStringList{line};
    if (!content.picture.isNull()) entries << QStringList{kPictureLine};
    for (const QString& line : content.standard) entries << line.split('\n');
    return entries;
}

// The tooltip QToolTip shows for `text`, found as the user's desktop has it.
QWidget* ShownTip(const QPoint& at, const QString& text, QWidget* widget = nullptr) {
    QToolTip::showText(at, text, widget);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, kHangGuard)) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "qtooltip_label" && top->isVisible()) return top;
    }
    return nullptr;
}

QScreen* Screen() { return QGuiApplication::primaryScreen(); }

}  // namespace

class AccountToolTipTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QToolTip::hideText(); }

    void theShownTooltipKeepsWhatFits_data() {
        QTest::addColumn<ToolTipContent>("content");
        QTest::addColumn<int>("maxHeight");
        // How many of the content's entries are shown at least, in order,
        // before the last line that leaves the rest to the panel; -1: all,
        // and no such line.
        QTest::addColumn<int>("entriesKept");
        QTest::newRow("a short account fits whole") << ShortAccount() << 400 << -1;
        QTest::newRow("a picture fits whole") << ToolTipContent{{}, Explanation(), Picture({200, 100}), {}} << 400
                                              << -1;
        ToolTipContent tallPicture = ShortAccount();
        tallPicture.picture = Picture({100, 600});
        QTest::newRow("the picture goes first") << tallPicture << 400 << 2;
        QTest::newRow("26 lines at a small height lose the picture and the last standard values")
            << DividerAccount() << 200 << 9;
        QTest::newRow("three series at a small height") << CapacitorAccount() << 200 << 5;
    }

    // What does not fit is left out, from the end, and said to be; the
    // rest is shown whole, within the height.
    void theShownTooltipKeepsWhatFits() {
        QFETCH(ToolTipContent, content);
        QFETCH(int, maxHeight);
        QFETCH(int, entriesKept);
        const QString html = BoundedToolTip(content, maxHeight, Screen());
        const QStringList shown = ShownLines(html);
        const QList<QStringList> entries = Entries(content);

        QStringList all;
        for (const QStringList& entry : entries) all << entry;
        if (entriesKept < 0) {
            QCOMPARE(shown, all);
        } else {
            QCOMPARE(shown.last(), kLeftToPanel);
            QVERIFY2(!shown.contains(kPictureLine), qPrintable(shown.join('\n')));
            // Whole entries are kept, from the first, the picture aside.
            QStringList kept;
            int whole = 0;
            for (const QStringList& entry : entries) {
                if (entry.first() == kPictureLine) continue;
                if (kept.size() + entry.size() > shown.size() - 1) break;
                kept << entry;
                ++whole;
            }
            QCOMPARE(shown.mid(0, shown.size() - 1), kept);
            QVERIFY2(whole >= entriesKept, qPrintable(shown.join('\n')));
            // "标准值：" never stands without a choice under it.
            QVERIFY(shown.at(shown.size() - 2) != "标准值：");
        }

        QWidget* tip = ShownTip(Screen()->availableGeometry().center(), html);
        QVERIFY(tip);
        QVERIFY2(tip->height() <= maxHeight, qPrintable(QString::number(tip->height())));
    }

    // All that fits is kept: the same lines with the next standard value
    // before the last line would be too tall.
    void noMoreIsLeftOutThanNeeded() {
        const ToolTipContent content = DividerAccount();
        const int maxHeight = 200;
        const QStringList shown = ShownLines(BoundedToolTip(content, maxHeight, Screen()));
        const qsizetype leading = 1 + content.explanation.size();
        const qsizetype standardShown = shown.size() - 1 - leading;
        QVERIFY2(standardShown >= 0 && standardShown + 1 < content.standard.size(), qPrintable(shown.join('\n')));
        ToolTipContent oneMore = content;
        oneMore.picture = {};
        // The last line set as the others are, after one more choice.
        oneMore.standard = content.standard.mid(0, std::max<qsizetype>(standardShown + 1, 2)) << kLeftToPanel;
        const QString longer = BoundedToolTip(oneMore, 100000, Screen());
        QCOMPARE(ShownLines(longer).size(), shown.size() + (standardShown == 0 ? 2 : 1));
        QWidget* tip = ShownTip(Screen()->availableGeometry().center(), longer);
        QVERIFY(tip);
        QVERIFY2(tip->height() > maxHeight, qPrintable(QString::number(tip->height())));
    }

    // A line wider than the screen goes on under its own start, not at the
    // left edge where a new line begins, and the tooltip fits the screen.
    void aWrappedLineIsIndentedUnderItsStart() {
        const QString longLine = QString("由此可知：") + QString("很长的一行，").repeated(40);
        const ToolTipContent content{{}, {"读作：R = 4.7 KΩ", longLine}, {}, {}};
        const QString html = BoundedToolTip(content, 1000, Screen());
        QWidget* tip = ShownTip(Screen()->availableGeometry().center(), html);
        QVERIFY(tip);
        QVERIFY2(tip->width() <= Screen()->availableGeometry().width(), qPrintable(QString::number(tip->width())));

        QTextDocument document;
        document.setDefaultFont(QToolTip::font());
        document.setHtml(html);
        document.setTextWidth(300);
        document.size();  // lays it out
        const QTextBlock first = document.begin();
        const QTextBlock wrapped = first.next();
        QCOMPARE(wrapped.text(), longLine);
        QTextLayout* layout = wrapped.layout();
        QVERIFY(layout->lineCount() > 2);
        const qreal start = first.layout()->lineAt(0).x();
        QCOMPARE(layout->lineAt(0).x(), start);
        QVERIFY2(layout->lineAt(1).x() > start + 4, qPrintable(QString::number(layout->lineAt(1).x())));
        QCOMPARE(layout->lineAt(2).x(), layout->lineAt(1).x());
    }

    // Lines the screen has room for stand whole, however few they are, as
    // in the field's own tooltip.
    void linesThatFitStandWhole() {
        const ToolTipContent content{
            {}, {"读作：R = 4.7 KΩ"}, {}, {"标准值：", DividerAccount().standard.at(9)}};
        const QString html = BoundedToolTip(content, 1000, Screen());
        QCOMPARE(ShownLines(html).size(), 3);
        QWidget* tip = ShownTip(Screen()->availableGeometry().center(), html);
        QVERIFY(tip);
        const int widest = QFontMetrics(QToolTip::font()).horizontalAdvance(content.standard.at(1));
        QVERIFY2(tip->width() > widest, qPrintable(QString("%1 for %2").arg(tip->width()).arg(widest)));
    }

    void theWholeToolTipIsTheFieldsOwn_data() {
        QTest::addColumn<ToolTipContent>("content");
        QTest::addColumn<QImage>("picture");
        // The tooltip, the picture's PNG in base64 as %1.
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain lines, a continuation among them")
            << ToolTipContent{"4,699,953.00",
                              {"读作：F = 70 Hz，X = 0.23 Ω", "C1 = 9.885 uF"},
                              {},
                              {"标准值：", "E6：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n　　±20%：0.189 … 0.284 Ω"}}
            << QImage()
            << "4,699,953.00\n读作：F = 70 Hz，X = 0.23 Ω\nC1 = 9.885 uF\n标准值：\n"
               "E6：10.000 uF（+1.16%），X = 0.227 Ω，最接近\n　　±20%：0.189 … 0.284 Ω";
        QTest::newRow("the explanation alone") << ToolTipContent{{}, {"读作：R = 4.7 KΩ", "T = 47.0 毫秒"}, {}, {}}
                                               << QImage() << "读作：R = 4.7 KΩ\nT = 47.0 毫秒";
        const QImage curve = Picture({200, 100});
        QTest::newRow("a picture under the explanation, the lines escaped")
            << ToolTipContent{"1,000.00",
                              {"由此可知：", "截止频率 fc：3.39 Hz", "R1 < R2 & C1"},
                              curve,
                              {"标准值：", "E24：4.70 KΩ（0.00%），最接近"}}
            << curve
            << "<p style=\"white-space:pre\">1,000.00<br>由此可知：<br>截止频率 fc：3.39 Hz<br>R1 &lt; R2 &amp; C1<br>"
               "<img src=\"data:image/png;base64,%1\" width=\"200\" height=\"100\"><br>"
               "标准值：<br>E24：4.70 KΩ（0.00%），最接近</p>";
        QImage fine = Picture({400, 200});
        fine.setDevicePixelRatio(2);
        QTest::newRow("a picture drawn twice as fine keeps its size")
            << ToolTipContent{{}, {"由此可知：", "品质因数 Q：1.73"}, fine, {}} << fine
            << "<p style=\"white-space:pre\">由此可知：<br>品质因数 Q：1.73<br>"
               "<img src=\"data:image/png;base64,%1\" width=\"200\" height=\"100\"></p>";
    }

    // The field's toolTip property holds the whole account in one form, which
    // the windows' tests read.
    void theWholeToolTipIsTheFieldsOwn() {
        QFETCH(ToolTipContent, content);
        QFETCH(QImage, picture);
        QFETCH(QString, expected);
        const QString tip = WholeToolTip(content);
        if (picture.isNull()) {
            QCOMPARE(tip, expected);
            return;
        }
        const qsizetype start = tip.indexOf("base64,") + 7;
        QVERIFY(start > 6);
        const QString base64 = tip.mid(start, tip.indexOf('"', start) - start);
        QCOMPARE(tip, expected.arg(base64));
        QImage read;
        QVERIFY(read.loadFromData(QByteArray::fromBase64(base64.toLatin1()), "PNG"));
        read.setDevicePixelRatio(picture.devicePixelRatio());
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), picture.convertToFormat(QImage::Format_ARGB32));
    }

    void emptyContentTellsNothing() {
        const ToolTipContent none;
        QVERIFY(none.Empty());
        QCOMPARE(WholeToolTip(none), QString());
        QCOMPARE(BoundedToolTip(none, 200, Screen()), QString());
        const ToolTipContent pictureAlone{{}, {}, Picture({10, 10}), {}};
        QVERIFY(!pictureAlone.Empty());
    }

    void theTooltipNeverOpensOverThePointer_data() {
        QTest::addColumn<double>("down");  // the pointer's place, a share of the available height
        QTest::newRow("pointer near the top") << 0.1;
        QTest::newRow("pointer in the middle") << 0.5;
        QTest::newRow("pointer near the bottom") << 0.9;
    }

    // A tooltip under the pointer is taken away by Qt at once: bounded, the
    // 26-line account opens beside the pointer, on the screen, and stays.
    void theTooltipNeverOpensOverThePointer() {
        QFETCH(double, down);
        QWidget window;
        auto* field = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScreen* screen = window.screen();
        const QRect available = screen->availableGeometry();
        const QPoint pointer(available.center().x(), available.top() + int(available.height() * down));
        // On an X server the pointer stands there, as when a user hovers.
        QCursor::setPos(screen, pointer);
        QCoreApplication::processEvents();

        ShowAccountToolTip(field, pointer, DividerAccount());
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, kHangGuard));
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "qtooltip_label" && top->isVisible()) tip = top;
        }
        QVERIFY(tip);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRect frame = tip->frameGeometry();
        const QString seen = QString("tooltip %1,%2 %3×%4, pointer %5,%6 on %7×%8")
                                 .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                 .arg(pointer.x()).arg(pointer.y()).arg(available.width()).arg(available.height());
        QVERIFY2(tip->isVisible(), qPrintable(seen));
        QVERIFY2(!frame.contains(pointer), qPrintable(seen));
        QVERIFY2(available.contains(frame), qPrintable(seen));
        QVERIFY2(frame.height() <= available.height() * 0.4, qPrintable(seen));
    }
};

QTEST_MAIN(AccountToolTipTest)
#include "account_tool_tip_test.moc"
