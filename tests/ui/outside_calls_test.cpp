// What assistive technology, the desktop or a script sends cannot hurt the
// program: buttons pressed behind a message box do nothing, a window closed
// while its box waits goes once the box is answered, offsets from outside
// are held to the text, and a paste too long for a field is judged whole.

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <climits>
#include <functional>

#include "ui/entry_field.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

// Does the press action on a button, as assistive technology does over
// AT-SPI: Qt presses it a moment later, from the event loop.
void PressFromOutside(QAbstractButton* button) {
    QAccessibleInterface* pressed = QAccessible::queryAccessibleInterface(button);
    QVERIFY(pressed && pressed->actionInterface());
    pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

QAccessibleTextInterface* TextOf(QWidget* widget) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
    return read ? read->textInterface() : nullptr;
}

QList<QMessageBox*> OpenBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) boxes << box;
    }
    return boxes;
}

// Runs `whileOpen` once the first message box is up, inside that box's own
// event loop, then answers every box with OK. `open` starts what brings the
// box. Returns the titles of the boxes answered.
QStringList WhileABoxWaits(const std::function<void()>& open, const std::function<void()>& whileOpen) {
    QStringList answered;
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QList<QMessageBox*> boxes = OpenBoxes();
        if (boxes.isEmpty()) return;
        if (!ran) {
            ran = true;
            whileOpen();
            return;
        }
        for (QMessageBox* box : boxes) {
            answered << box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(5);
    open();
    // The box opens from a press Qt makes a moment later, and closes again
    // from the poll: both in the event loop.
    if (!QTest::qWaitFor([&] { return ran && OpenBoxes().isEmpty(); }, kHangGuard)) answered << "(never closed)";
    return answered;
}

// Presses the button from outside as often as asked, each time once Qt has
// clicked it for the press before (presses closer together make one click).
// Returns whether every press clicked it.
bool PressedFromOutside(QAbstractButton* button, int times) {
    int clicks = 0;
    const QMetaObject::Connection counting =
        QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    bool all = true;
    for (int i = 0; i < times && all; ++i) {
        PressFromOutside(button);
        all = QTest::qWaitFor([&] { return clicks > i; }, kHangGuard);
    }
    QObject::disconnect(counting);
    return all;
}

}  // namespace

class OutsideCallsTest : public QObject {
    Q_OBJECT

private slots:
    // The box over the window waits for its answer; a button pressed from
    // outside meanwhile is not acted on, however often.
    void buttonsPressedBehindABoxDoNothing_data() {
        QTest::addColumn<bool>("refusedEdit");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("title");
        QTest::newRow("返回 under a calculation's warning") << false << "Command4" << 1 << "警告！";
        QTest::newRow("退出 under a calculation's warning") << false << "Command9" << 1 << "警告！";
        QTest::newRow("返回 under a refused edit's message") << true << "Command4" << 1 << "提示";
        QTest::newRow("R并 twenty times under its own warning") << false << "Command3" << 20 << "警告！";
        QTest::newRow("R并 under a refused edit's message") << true << "Command3" << 3 << "提示";
    }

    void buttonsPressedBehindABoxDoNothing() {
        QFETCH(bool, refusedEdit);
        QFETCH(QString, pressed);
        QFETCH(int, presses);
        QFETCH(QString, title);
        WindowSet set;
        QPointer<QWidget> w = set.OpenWindow("电阻计算");
        Field(w, "R1")->setText("");
        Field(w, "R2")->setText("");
        int boxesBehind = -1;
        const QStringList answered = WhileABoxWaits(
            [&] {
                if (refusedEdit) {
                    QAccessibleInterface* r1 = QAccessible::queryAccessibleInterface(Field(w, "R1"));
                    r1->editableTextInterface()->insertText(0, "x");
                } else {
                    PressFromOutside(Button(w, "Command3"));
                }
            },
            [&] {
                QVERIFY(PressedFromOutside(Button(w, pressed), presses));
                boxesBehind = int(OpenBoxes().size());
            });
        QCOMPARE(boxesBehind, 1);
        QCOMPARE(answered, QStringList{title});
        DestroyClosedWindows();
        QVERIFY(w);
        QCOMPARE(set.OpenWindows(), QStringList{"电阻计算"});
        QCOMPARE(Field(w, "R1")->text(), QString());
        // Answered, the window acts again.
        Button(w, "Command4")->click();
        DestroyClosedWindows();
        QCOMPARE(set.OpenWindows(), QStringList{"主窗口"});
    }

    // A field takes no edit from outside while a box waits: the keyboard
    // cannot reach it then either.
    void fieldsTakeNoEditBehindABox() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        Field(w, "R1")->setText("");
        Field(w, "R2")->setText("");
        WhileABoxWaits([&] { PressFromOutside(Button(w, "Command3")); },
                       [&] {
                           QAccessibleInterface* r2 = QAccessible::queryAccessibleInterface(Field(w, "R2"));
                           r2->editableTextInterface()->insertText(0, "47");
                       });
        QCOMPARE(Field(w, "R2")->text(), QString());
    }

    // The desktop closes every window as its session ends, a box waiting or
    // not: the window goes once the box is answered, and the box with it.
    void aWindowClosedWhileItsBoxWaitsGoesAfterIt_data() {
        QTest::addColumn<bool>("everyWindow");
        QTest::newRow("the window alone") << false;
        QTest::newRow("every window, the box too") << true;
    }

    void aWindowClosedWhileItsBoxWaitsGoesAfterIt() {
        QFETCH(bool, everyWindow);
        WindowSet set;
        QPointer<QWidget> w = set.OpenWindow("电阻计算");
        Field(w, "R1")->setText("");
        Field(w, "R2")->setText("");
        bool stillThereWhileBoxWaits = false;
        const QStringList answered = WhileABoxWaits([&] { Button(w, "Command3")->click(); },
                                                    [&] {
                                                        if (everyWindow) {
                                                            QApplication::closeAllWindows();
                                                        } else {
                                                            w->close();
                                                        }
                                                        DestroyClosedWindows();
                                                        stillThereWhileBoxWaits = !w.isNull();
                                                    });
        QCOMPARE(answered, everyWindow ? QStringList() : QStringList{"警告！"});
        QVERIFY(stillThereWhileBoxWaits);
        QVERIFY(set.OpenWindows().isEmpty());
        DestroyClosedWindows();
        QVERIFY(w.isNull());
    }

    // Offsets that assistive technology sends are held to the text: the caret
    // and the selection stay in it, and a key typed next is typed.
    void offsetsFromOutsideStayInTheText_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("afterBackspaceAndFive");
        QTest::newRow("a selection ending far before the text") << "select" << 1 << INT_MIN << "50";
        QTest::newRow("a selection starting before and ending past it") << "select" << -5 << 1000000000 << "5";
        QTest::newRow("a selection wholly past the text") << "select" << INT_MAX << INT_MAX << "15";
        QTest::newRow("a caret far past the text") << "caret" << INT_MAX << 0 << "15";
        QTest::newRow("a caret far before the text") << "caret" << INT_MIN << 0 << "510";
        QTest::newRow("a substring scrolled to from before the text") << "scroll" << INT_MIN << INT_MAX << "510";
    }

    void offsetsFromOutsideStayInTheText() {
        QFETCH(QString, call);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, afterBackspaceAndFive);
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* r1 = Field(w, "R1");
        r1->setFocus();
        r1->deselect();
        r1->setCursorPosition(2);
        QAccessibleTextInterface* text = TextOf(r1);
        QVERIFY(text);
        if (call == "select") text->setSelection(0, first, second);
        if (call == "caret") text->setCursorPosition(first);
        if (call == "scroll") text->scrollToSubstring(first, second);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QVERIFY2(text->cursorPosition() >= 0 && text->cursorPosition() <= 2, qPrintable(QString::number(text->cursorPosition())));
        QVERIFY(start >= -1 && start <= 2 && end >= -1 && end <= 2);
        QTest::keyClick(r1, Qt::Key_Backspace);
        Type(r1, "5");
        QCOMPARE(r1->text(), afterBackspaceAndFive);
    }

    // Ranges asked for with offsets past the text answer for the text.
    void rangesFromOutsideAnswerForTheText_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("object");
        QTest::newRow("an entry field") << "电阻计算" << "R1";
        QTest::newRow("the formula window") << "公式" << "";
    }

    void rangesFromOutsideAnswerForTheText() {
        QFETCH(QString, window);
        QFETCH(QString, object);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        QAccessibleTextInterface* text = TextOf(object.isEmpty() ? w : Control(w, object));
        QVERIFY(text);
        const int length = text->characterCount();
        QVERIFY(length > 0);
        const QString whole = text->text(0, length);
        QCOMPARE(text->text(-1, INT_MAX), whole);
        QCOMPARE(text->text(INT_MIN, INT_MAX), whole);
        QCOMPARE(text->text(INT_MAX, INT_MIN), QString());
        for (const int offset : {-1, length + 1, 10000000, INT_MAX, INT_MIN}) {
            QVERIFY2(text->characterRect(offset).isEmpty(), qPrintable(QString::number(offset)));
        }
        QVERIFY(!text->characterRect(0).isEmpty());
    }

    // A paste, a drop or an edit from outside is judged on all it brings,
    // before any length limit could cut it: one character the filter
    // refuses, or more than a field holds, refuses it whole.
    void longTextsAreJudgedWhole_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<bool>("kept");
        const QString sevens(32765, u'7');
        for (const char* how : {"Shift+Insert", "menu", "drop", "assistive"}) {
            QTest::addRow("%s: a refused character past the limit", how) << how << sevens + "x" << false;
            QTest::addRow("%s: digits past the limit", how) << how << sevens + "77" << false;
            QTest::addRow("%s: digits up to the limit", how) << how << sevens << true;
        }
    }

    void longTextsAreJudgedWhole() {
        QFETCH(QString, how);
        QFETCH(QString, brought);
        QFETCH(bool, kept);
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* r1 = Field(w, "R1");
        r1->setText("12");
        r1->setFocus();
        r1->deselect();
        r1->setCursorPosition(2);
        MessageBoxAnswerer answerer;
        if (how == "assistive") {
            QAccessible::queryAccessibleInterface(r1)->editableTextInterface()->insertText(2, brought);
        } else if (how == "drop") {
            DropOnto(r1, brought);
        } else {
            QGuiApplication::clipboard()->setText(brought);
            if (how == "menu") {
                QVERIFY(PasteThroughContextMenu(r1));
            } else {
                PressKey(r1, QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert));
            }
        }
        if (kept) {
            QCOMPARE(r1->text(), "12" + brought);
            QTest::qWait(0);
            QVERIFY(answerer.seen.isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
            QCOMPARE(answerer.seen.first().text, QString("请输入有效数字"));
            QCOMPARE(r1->text(), QString("12"));
        }
    }

    // The context menu opens without asking the clipboard's owner, which may
    // never answer: Paste is offered whatever the clipboard holds, and what
    // it brings is judged once chosen.
    void pasteIsOfferedWithoutAskingTheClipboard() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QLineEdit* r1 = Field(w, "R1");
        r1->setText("12");
        QGuiApplication::clipboard()->clear();
        bool offered = false;
        WithMenu([r1] { RightClick(r1); },
                 [&offered](QMenu* menu) {
                     for (QAction* action : menu->actions()) {
                         if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) offered = action->isEnabled();
                     }
                 });
        QVERIFY(offered);
        MessageBoxAnswerer answerer;
        QVERIFY(PasteThroughContextMenu(r1));
        QCOMPARE(r1->text(), QString("12"));
        QTest::qWait(0);
        QVERIFY(answerer.seen.isEmpty());
    }
};

QTEST_MAIN(OutsideCallsTest)
#include "outside_calls_test.moc"
