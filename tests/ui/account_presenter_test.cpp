// A result's account where a user looks for it: the details panel opened by
// the cue, by Alt+↓ and by the context menu's "详情…", its lines read,
// chosen and copied, rebuilt when other series are chosen; the series
// chooser in every field standard values stand beside; and the field's
// tooltip left as it is while the field is drawn.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "ui/account_panel.h"
#include "ui/standard_series.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::AccountPanel;
using elcalc::ui::WindowSet;

namespace {

// The divider's R1 from Vin 12, Vout 5 and R2 47: "65.80", with what
// follows and the default series' lines.
QWidget* DividerR1Computed(WindowSet& set) {
    return Computed(set, "电阻计算", {"Vin", "12", "Vout", "5", "Text2", "47"}, "Command6");
}

AccountPanel* OpenPanel() {
    AccountPanel* panel = nullptr;
    (void)QTest::qWaitFor([&panel] { return (panel = qobject_cast<AccountPanel*>(QApplication::activePopupWidget())); },
                    kHangGuard);
    return panel;
}

// The panel Alt+↓ opens in the field.
AccountPanel* OpenedByKey(QLineEdit* field) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
    return OpenPanel();
}

QListWidget* LinesOf(AccountPanel* panel) { return panel ? panel->findChild<QListWidget*>() : nullptr; }

QStringList TextsOf(QListWidget* list) {
    QStringList texts;
    for (int row = 0; list && row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}

// Makes the line that begins so the current one; returns whether there is one.
bool MoveTo(QListWidget* list, const QString& start) {
    const QStringList texts = TextsOf(list);
    for (int row = 0; row < texts.size(); ++row) {
        if (texts[row].startsWith(start)) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void ClosePanel(AccountPanel* panel) {
    QTest::keyClick(LinesOf(panel), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kHangGuard);
}

}  // namespace

class AccountPresenterTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;

private slots:
    // The user's own settings are never read or written.
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    // Each test is a program started afresh, with the default series.
    void init() {
        QDir(settingsDir_.filePath("elcalc")).removeRecursively();
        elcalc::ui::StandardSeriesChoice::Instance().ReadAgainAtNextUse();
    }

    void thePanelOpensThreeWays_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("a click on the cue") << "cue";
        QTest::newRow("Alt+↓ in the field") << "key";
        QTest::newRow("详情… in the context menu") << "menu";
    }

    // Each way shows the whole account, and Esc gives the field its focus
    // and caret back as they were.
    void thePanelOpensThreeWays() {
        QFETCH(QString, way);
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* r1 = Field(w, "Text1");
        QCOMPARE(r1->text(), QString("65.80"));
        r1->setFocus();
        r1->deselect();
        r1->setCursorPosition(2);
        if (way == "cue") ClickCue(r1);
        if (way == "key") QTest::keyClick(r1, Qt::Key_Down, Qt::AltModifier);
        if (way == "menu") {
            QString first;
            QVERIFY(WithMenu([r1] { RightClick(r1); },
                             [&first](QMenu* menu) {
                                 first = menu->actions().first()->text();
                                 menu->setActiveAction(menu->actions().first());
                                 QTest::keyClick(menu, Qt::Key_Return);
                             }));
            QCOMPARE(first, QString("详情…"));
        }
        AccountPanel* panel = OpenPanel();
        QVERIFY(panel);
        const QStringList lines = TextsOf(LinesOf(panel));
        QCOMPARE(lines.mid(0, 6), (QStringList{"由此可知：", "电流：106 uA", "R1功率：745 uW", "R2功率：532 uW",
                                               "输出电阻 R1∥R2：27.4 KΩ", "标准值："}));
        QVERIFY(lines.contains("E24 一对：R1 = 51.00 KΩ，R2 = 36.00 KΩ，Vout = 4.97 V（-0.69%），±5%：4.68 … 5.26 V"));
        QCOMPARE(lines.size(), 6 + 10);
        ClosePanel(panel);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), r1, kHangGuard);
        QCOMPARE(r1->cursorPosition(), 2);
        QVERIFY(!r1->hasSelectedText());
    }

    // Before any calculation the parallel frame's R1 has no account to show,
    // but its series can be chosen; once a result stands, its details come
    // first.
    void theDetailsEntryStandsWithAnAccount() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QStringList before;
        QStringList series;
        QVERIFY(WithMenu([w] { RightClick(Field(w, "R1")); },
                         [&](QMenu* menu) {
                             for (QAction* action : menu->actions()) before << action->text();
                             QMenu* values = menu->actions().last()->menu();
                             if (values && values->actions().last()->menu()) {
                                 series << values->actions().last()->text();
                             }
                         }));
        QVERIFY(!before.contains("详情…"));
        QCOMPARE(before.last(), QString("标准值"));
        QVERIFY2(series == QStringList{"电阻系列"}, qPrintable(before.join('|') + " / " + series.join('|')));
        QVERIFY(WithMenu([w] { RightClick(Field(w, "Text1")); }, [](QMenu*) {}));

        Computed(set, "电阻计算", {"R1", "2000", "R2", "2000"}, "Command3");
        QString first;
        QVERIFY(WithMenu([w] { RightClick(Field(w, "R并")); },
                         [&first](QMenu* menu) { first = menu->actions().first()->text(); }));
        QCOMPARE(first, QString("详情…"));
    }

    // Enter on the divider's pair writes R1 and R2 as the menu writes them,
    // and Vout's button gives the Vout the line promised; Ctrl+C copies a
    // line, a line of parts its parts.
    void aLineIsChosenOrCopied() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* r1 = Field(w, "Text1");
        AccountPanel* panel = OpenedByKey(r1);
        QVERIFY(panel);
        QListWidget* lines = LinesOf(panel);

        const auto copied = [lines](const QString& start) {
            if (!MoveTo(lines, start)) return QString("no line begins \"%1\"").arg(start);
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(lines, Qt::Key_C, Qt::ControlModifier);
            return QGuiApplication::clipboard()->text();
        };
        QCOMPARE(copied("E24 三只：6.80"), QString("6.80 + 20.00 + 39.00"));
        QCOMPARE(copied("E24 两只并联"), QString("68.00 ∥ 2,000.00"));
        QCOMPARE(copied("电流"), QString("电流：106 uA"));
        // Plain lines are read, not chosen.
        QTest::keyClick(lines, Qt::Key_Return);
        QCOMPARE(QApplication::activePopupWidget(), panel);

        QVERIFY(MoveTo(lines, "E24 一对"));
        QTest::keyClick(lines, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(r1->text(), QString("51.00"), kHangGuard);
        QCOMPARE(Field(w, "Text2")->text(), QString("36.00"));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), r1);
        MessageBoxAnswerer answerer;
        Button(w, "Command8")->click();
        QCOMPARE(Field(w, "Vout")->text(), QString("4.97"));
    }

    // Other series chosen while the panel is open show in it at once, and
    // its foot chooses them as the context menu does.
    void theOpenPanelFollowsTheSeriesChosen() {
        WindowSet set;
        QWidget* w = DividerR1Computed(set);
        QLineEdit* r1 = Field(w, "Text1");
        AccountPanel* panel = OpenedByKey(r1);
        QVERIFY(panel);
        auto* foot = panel->findChild<QToolButton*>();
        QVERIFY(foot && foot->isVisible());
        QCOMPARE(foot->text(), QString("电阻系列"));
        QVERIFY(!TextsOf(LinesOf(panel)).filter(QRegularExpression("^E12")).size());
        elcalc::ui::StandardSeriesChoice::Instance().Tick(elcalc::PartKind::Resistor, elcalc::ESeries::E12, true);
        QTRY_VERIFY_WITH_TIMEOUT(TextsOf(LinesOf(panel)).filter(QRegularExpression("^E12")).size() > 0, kHangGuard);
        QCOMPARE(QApplication::activePopupWidget(), panel);
        ClosePanel(panel);

        QWidget* c = Computed(set, "电容相关", {"F", "1", "X", "49.7"}, "Command3");
        QLineEdit* c1 = Field(c, "C1");
        panel = OpenedByKey(c1);
        QVERIFY(panel);
        QCOMPARE(panel->findChild<QToolButton*>()->text(), QString("电容系列"));
        ClosePanel(panel);
    }

    // A result that only tells what follows has its cue and panel too, the
    // picture named for a screen reader.
    void anExplanationHasItsPanel() {
        WindowSet set;
        QWidget* w = Computed(set, "电容相关", {"R", "4.7", "C", "10"}, "Command1");
        QLineEdit* t = Field(w, "T");
        AccountPanel* panel = OpenedByKey(t);
        QVERIFY(panel);
        const QStringList lines = TextsOf(LinesOf(panel));
        QVERIFY2(lines.contains("截止频率 fc：3.39 Hz"), qPrintable(lines.join('\n')));
        QListWidget* list = LinesOf(panel);
        const int last = list->count() - 1;
        QCOMPARE(list->item(last)->data(Qt::AccessibleTextRole).toString(), QString("充电曲线"));
        ClosePanel(panel);
    }

    // A field without an account opens nothing.
    void noAccountNoPanel() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* vin = Field(w, "Vin");
        vin->setFocus();
        const QString before = vin->text();
        QTest::keyClick(vin, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(vin->text(), before);
    }

    // What the tooltip says of the mark follows what the drawing found, but
    // is never changed while the field is being drawn.
    void theTooltipIsNotChangedWhileTheFieldIsDrawn() {
        WindowSet set;
        QWidget* w = Computed(set, "电阻计算", {"Vin", "1000", "Text2", "47", "Vout", "0.01"}, "Command6");
        QLineEdit* r1 = Field(w, "Text1");
        QCOMPARE(r1->text(), QString("4,699,953.00"));
        QTest::keyClick(r1, Qt::Key_End);
        (void)r1->grab();
        QTRY_VERIFY_WITH_TIMEOUT(!r1->toolTip().startsWith("4,699,953.00"), kHangGuard);
        QTest::keyClick(r1, Qt::Key_Home);
        const QString before = r1->toolTip();
        (void)r1->grab();
        QCOMPARE(r1->toolTip(), before);
        QTRY_VERIFY_WITH_TIMEOUT(r1->toolTip().startsWith("4,699,953.00\n"), kHangGuard);
    }
};

QTEST_MAIN(AccountPresenterTest)
#include "account_presenter_test.moc"
