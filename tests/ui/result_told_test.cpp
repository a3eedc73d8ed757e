// What a result tells next stands beside it: under "由此可知：" in the result
// field's tooltip, with a drawn curve where one helps, and in its
// description; it goes when a field it was worked out from changes.

#include <QTest>
#include <QToolTip>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

// The tooltip as shown on hovering over the field.
QWidget* HoverTip(QLineEdit* field) {
    const QPoint at = field->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &hover);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, kHangGuard)) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) return top;
    }
    return nullptr;
}

}  // namespace

class ResultToldTest : public QObject {
    Q_OBJECT

private slots:
    void theResultTellsWhatComesNext_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("pictured");
        QTest::newRow("a time constant") << "电容相关" << QStringList{"R", "4.7", "C", "10"} << "Command1" << "T"
                                         << QStringList{"截止频率 fc：3.39 Hz", "充到50%：32.6 毫秒"} << true;
        QTest::newRow("an LC frequency") << "振荡频率" << QStringList{"H", "10", "C", "10"} << "Command1" << "F"
                                         << QStringList{"周期：62.8 微秒", "特性阻抗 √(L/C)：1.00 Ω"} << false;
        QTest::newRow("an RLC frequency") << "振荡频率" << QStringList{"L", "10", "uF", "10", "R", "0.5"}
                                          << "Command2" << "Hz" << QStringList{"品质因数 Q：1.73"} << true;
        QTest::newRow("a divider's Vout") << "电阻计算" << QStringList{"Vin", "12", "Text1", "47", "Text2", "47"}
                                          << "Command8" << "Vout"
                                          << QStringList{"电流：128 uA", "R1功率：766 uW", "输出电阻 R1∥R2：23.5 KΩ"}
                                          << false;
    }

    void theResultTellsWhatComesNext() {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QStringList, lines);
        QFETCH(bool, pictured);
        WindowSet set;
        QWidget* w = Computed(set, window, typed, button);
        QLineEdit* f = Field(w, field);
        const QString description = f->accessibleDescription();
        QVERIFY2(description.startsWith("由此可知：\n"), qPrintable(description));
        for (const QString& line : lines) QVERIFY2(description.split('\n').contains(line), qPrintable(line));
        QVERIFY(!description.contains("<img"));
        const QString tip = f->toolTip();
        for (const QString& line : lines) QVERIFY2(tip.contains(line.toHtmlEscaped()), qPrintable(line));
        QCOMPARE(tip.contains("<img src=\"data:image/png;base64,"), pictured);

        // Shown, the tooltip stays readable: no wider than 640 pixels, no
        // taller than 26 lines of its font.
        QWidget* shown = HoverTip(f);
        QVERIFY(shown);
        QVERIFY2(shown->width() <= 640, qPrintable(QString::number(shown->width())));
        QVERIFY2(shown->height() <= 26 * QFontMetrics(shown->font()).lineSpacing() + 12,
                 qPrintable(QString::number(shown->height())));
        QToolTip::hideText();
    }

    // The lines go as soon as a field they were worked out from changes, and
    // the field's own tooltip comes back.
    void whatWasToldGoesWithItsValues() {
        WindowSet set;
        QWidget* w = Computed(set, "电容相关", {"R", "4.7", "C", "10"}, "Command1");
        QLineEdit* t = Field(w, "T");
        QVERIFY(t->toolTip().contains("由此可知："));
        QLineEdit* r = Field(w, "R");
        r->setFocus();
        r->end(false);
        Type(r, "7");
        QVERIFY(!t->toolTip().contains("由此可知："));
        QVERIFY(t->accessibleDescription().isEmpty());
    }

    // Each result keeps what it tells until a field it was worked out from
    // changes: a second result leaves the first one's lines, and a change
    // of a field only the first was worked out from takes only its lines.
    void eachResultKeepsItsOwnAccount() {
        WindowSet set;
        QWidget* w = Computed(set, "振荡频率", {"H", "10", "C", "10", "L", "10", "uF", "10", "R", "0.5"}, "Command1");
        QLineEdit* f = Field(w, "F");
        QLineEdit* hz = Field(w, "Hz");
        QVERIFY(f->accessibleDescription().contains("周期："));
        Button(w, "Command2")->click();
        QVERIFY(hz->accessibleDescription().contains("品质因数 Q："));
        QVERIFY2(f->accessibleDescription().contains("周期："), qPrintable(f->accessibleDescription()));
        QVERIFY(f->toolTip().contains("周期："));

        QLineEdit* h = Field(w, "H");
        h->setFocus();
        h->end(false);
        Type(h, "1");
        QVERIFY(!f->toolTip().contains("由此可知："));
        QVERIFY(f->accessibleDescription().isEmpty());
        QVERIFY2(hz->accessibleDescription().contains("品质因数 Q："), qPrintable(hz->accessibleDescription()));
        QVERIFY(hz->toolTip().contains("品质因数 Q："));
    }

    // A calculation answered with a message tells nothing.
    void aMessageTellsNothing() {
        WindowSet set;
        QWidget* w = Computed(set, "电容相关", {"R", "0", "C", "10"}, "Command1");
        QVERIFY(!Field(w, "T")->toolTip().contains("由此可知："));
    }

    // Told beside standard values, what comes next stands first.
    void toldBeforeTheStandardValues() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {"Vin", "12", "Vout", "5", "Text2", "47"}, "Command6");
        const QString description = Field(w, "Text1")->accessibleDescription();
        QVERIFY(description.indexOf("由此可知：") == 0);
        QVERIFY(description.indexOf("标准值：") > 0);
    }

    // The curves are drawn by the program, twice as fine at twice the scale.
    void theCurveIsDrawn() {
        WindowSet set;
        QWidget* w = Computed(set, "电容相关", {"R", "4.7", "C", "10"}, "Command1");
        const QString tip = Field(w, "T")->toolTip();
        const qsizetype start = tip.indexOf("base64,") + 7;
        const QByteArray png = QByteArray::fromBase64(tip.mid(start, tip.indexOf('"', start) - start).toLatin1());
        QImage picture;
        QVERIFY(picture.loadFromData(png, "PNG"));
        const int ratio = int(Field(w, "T")->devicePixelRatioF());
        QCOMPARE(picture.size(), QSize(200, 100) * ratio);
        QVERIFY(tip.contains("width=\"200\" height=\"100\""));
        // Something is drawn on its ground.
        QSet<QRgb> colours;
        for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, picture.height() / 2));
        QVERIFY(colours.size() > 1);
    }
};

QTEST_MAIN(ResultToldTest)
#include "result_told_test.moc"
