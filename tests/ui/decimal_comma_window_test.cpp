// Under a locale whose decimal mark is a comma, what a window tells beside a
// result writes its numbers with a point, beside fields that group
// thousands with commas: "3,39 Hz" would read as 339 there. The test runs
// with LC_ALL naming a generated de_DE.UTF-8 (LOCPATH), which Qt takes up
// as it starts, and fails unless that locale really writes a comma.

#include <QRegularExpression>
#include <QTest>
#include <clocale>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

class DecimalCommaWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(",")); }

    void theAccountHasPoints_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::newRow("a time constant") << "电容相关" << QStringList{"R", "4.7", "C", "10"} << "Command1" << "T"
                                         << "由此可知：";
        QTest::newRow("a capacitance of nanofarads") << "电容相关" << QStringList{"F", "1", "X", "33863"}
                                                     << "Command3" << "C1" << "C1 = 4.70 nF";
        QTest::newRow("a divider's Vout") << "电阻计算" << QStringList{"Vin", "12", "Text1", "47", "Text2", "47"}
                                          << "Command8" << "Vout" << "由此可知：";
        QTest::newRow("a divider's R1") << "电阻计算" << QStringList{"Vin", "12", "Vout", "5", "Text2", "47"}
                                        << "Command6" << "Text1" << "由此可知：";
        QTest::newRow("an LC frequency") << "振荡频率" << QStringList{"H", "10", "C", "10"} << "Command1" << "F"
                                         << "由此可知：";
        QTest::newRow("an RLC frequency") << "振荡频率" << QStringList{"L", "10", "uF", "10", "R", "0.5"}
                                          << "Command2" << "Hz" << "由此可知：";
    }

    void theAccountHasPoints() {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, first);  // of the description, which the tooltip shows as it is or as rich text
        WindowSet set;
        QWidget* w = Computed(set, window, typed, button);
        QLineEdit* result = Field(w, field);
        const QString tip = result->toolTip();
        QVERIFY2(result->accessibleDescription().startsWith(first), qPrintable(result->accessibleDescription()));
        // A comma after a digit is a thousands group only before exactly
        // three digits, and never after a lone 0.
        static const QRegularExpression decimalComma(QStringLiteral("\\d,(?!\\d{3}(?!\\d))|(?<!\\d)0,\\d"));
        // A tooltip with a picture is rich text, whose picture's data are no
        // numbers.
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        const QString shownTip = QString(tip).remove(markup);
        for (const QString& told : {shownTip, result->accessibleDescription()}) {
            QVERIFY2(!told.contains(decimalComma), qPrintable(told));
            QVERIFY2(told.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))), qPrintable(told));
        }
    }
};

QTEST_MAIN(DecimalCommaWindowTest)
#include "decimal_comma_window_test.moc"
