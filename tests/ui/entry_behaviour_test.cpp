#include <QAccessible>
#include <QClipboard>
#include <QStyleHints>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include "ui/entry_field.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::EntryField;
using elcalc::ui::WindowSet;

namespace {

const QString kRefusal = "请输入有效数字";

void Focus(QLineEdit* field, Qt::FocusReason reason = Qt::TabFocusReason) {
    field->setFocus(reason);
    QCoreApplication::processEvents();
}

// A field of an active window, holding the focus and the given text, with
// the caret at its end.
QLineEdit* FocusedField(WindowSet& set, const QString& window, const QString& name, const QString& text) {
    QLineEdit* field = Field(OpenActive(set, window), name);
    Focus(field);
    field->setText(text);
    field->end(false);
    return field;
}

// Vin of an active 电阻计算, reached with Tab from the button before it.
QLineEdit* TabIntoVin(WindowSet& set) {
    QWidget* w = OpenActive(set, "电阻计算");
    QAbstractButton* vout = Button(w, "Command8");  // the last button before Vin
    vout->setFocus(Qt::TabFocusReason);
    QTest::keyClick(vout, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return Field(w, "Vin");
}

// The ways of putting text into a field other than typing one character.
enum class Way { KeyBinding, ContextMenu, ContextMenuWithPasteShortcut, MiddleClick, Drop, InputMethod };

// Clicks the middle button right of the field's text, as an X11 user pastes
// the selection.
void MiddleClick(QLineEdit* field) {
    const QPoint at = field->mapFrom(field->window(), RightOfText(field));
    QTest::mouseClick(field, Qt::MiddleButton, {}, at);
}

// Posts key presses and releases to the window, to be delivered to whatever
// holds the focus when each is taken from the queue, as a burst of keys from
// the window system is.
void PostKey(QWindow* window, Qt::Key key, const QString& text = {}) {
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void PostDigits(QWindow* window, const QString& digits) {
    for (const QChar d : digits) PostKey(window, Qt::Key(Qt::Key_0 + d.digitValue()), QString(d));
}

void PostClick(QWindow* window, QLineEdit* field) {
    const QPointF at = field->mapTo(field->window(), QPoint(6, field->height() / 2));
    const QPointF global = field->window()->mapToGlobal(at.toPoint());
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// Where a field's caret and selection stand: "anchor>caret".
QString CaretOf(QLineEdit* field) {
    int anchor = field->cursorPosition();
    if (field->hasSelectedText()) {
        anchor = field->cursorPosition() == field->selectionStart() ? field->selectionEnd() : field->selectionStart();
    }
    return QString("%1>%2").arg(anchor).arg(field->cursorPosition());
}

// Sends what an input method sends: a composition in progress, its commit,
// or its end without one.
void Compose(QLineEdit* field, const QString& preedit) {
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(field, &event);
}
void Commit(QLineEdit* field, const QString& committed) {
    QInputMethodEvent event;
    event.setCommitString(committed);
    QCoreApplication::sendEvent(field, &event);
}

}  // namespace

class EntryBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void behavioursOnExactlyTheirFields_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("filtered");
        QTest::addColumn<QStringList>("selectAll");

        QTest::newRow("resistor") << "电阻计算" << QStringList{"R1", "R2", "R并", "Vin", "Text1", "Text2", "Vout"}
                                  << QStringList{"R1", "R2", "R并", "Vin", "Text1", "Text2", "Vout"};
        QTest::newRow("transistor") << "三极管计算" << QStringList{"Icmax", "Ib"} << QStringList{"Icmax", "Ib", "β"};
        QTest::newRow("resonance") << "振荡频率" << QStringList{"H", "C", "L", "uF", "R"} << QStringList{};
        QTest::newRow("capacitor") << "电容相关" << QStringList{} << QStringList{};
    }

    void behavioursOnExactlyTheirFields() {
        QFETCH(QString, window);
        QFETCH(QStringList, filtered);
        QFETCH(QStringList, selectAll);

        WindowSet set;
        QWidget* w = OpenActive(set, window);
        // A window that lost its fields, or the one a behaviour is listed
        // for, has nothing to show here: that is a fault, not a pass.
        const QList<QLineEdit*> fields = w->findChildren<QLineEdit*>();
        QVERIFY2(!fields.isEmpty(), qPrintable(window + " holds no entry field"));
        for (const QString& listed : filtered + selectAll) {
            QVERIFY2(w->findChild<QLineEdit*>(listed), qPrintable(window + " holds no field " + listed));
        }
        for (QLineEdit* field : fields) {
            const QString name = field->objectName();
            // A message box for the field before took the activation with it.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            field->clearFocus();
            QCoreApplication::processEvents();
            Focus(field);
            const bool allSelected = field->selectedText() == field->text() && !field->text().isEmpty();
            QVERIFY2(allSelected == selectAll.contains(name),
                     qPrintable(name + (field->hasFocus() ? " has focus" : " has no focus")));

            if (field->isReadOnly()) continue;
            field->setText("1");
            field->end(false);
            MessageBoxAnswerer answerer;
            QTest::keyClicks(field, "a");
            const bool refused = answerer.seen.size() == 1 && answerer.seen[0].text == kRefusal;
            QVERIFY2(refused == filtered.contains(name), qPrintable(name));
            QCOMPARE(field->text(), filtered.contains(name) ? QString("1") : QString("1a"));
        }
    }

    void typing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("digits and one point") << "" << false << "1.5" << "1.5" << 0;
        QTest::newRow("second point dropped silently") << "1.5" << false << "." << "1.5" << 0;
        QTest::newRow("point in the selection still counts") << "3.5" << true << "." << "3.5" << 0;
        QTest::newRow("typing replaces the selection") << "12" << true << "9" << "9" << 0;
        QTest::newRow("minus refused") << "10" << false << "-" << "10" << 1;
        QTest::newRow("letter refused") << "10" << false << "a" << "10" << 1;
        QTest::newRow("comma refused") << "10" << false << "," << "10" << 1;
        QTest::newRow("blank refused") << "10" << false << " " << "10" << 1;
        QTest::newRow("full-width digit refused") << "10" << false << "１" << "10" << 1;
        QTest::newRow("each refused character answered") << "" << false << "1a2b" << "12" << 2;
    }

    void typing() {
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        WindowSet set;
        QLineEdit* r1 = FocusedField(set, "电阻计算", "R1", before);
        if (selected) r1->selectAll();
        MessageBoxAnswerer answerer;
        Type(r1, typed);
        QCOMPARE(r1->text(), after);
        QCOMPARE(answerer.seen.size(), refusals);
        for (const SeenMessage& m : answerer.seen) {
            QCOMPARE(m.text, kRefusal);
            QCOMPARE(m.title, QString("提示"));
            QCOMPARE(m.icon, QMessageBox::Information);
        }
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("backspace passes") << int(Qt::Key_Backspace) << 0 << "1" << 0;
        QTest::newRow("Enter refused") << int(Qt::Key_Return) << 0 << "12" << 1;
        QTest::newRow("keyboard paste refused") << int(Qt::Key_V) << int(Qt::ControlModifier) << "12" << 1;
        QTest::newRow("keyboard copy refused") << int(Qt::Key_C) << int(Qt::ControlModifier) << "12" << 1;
        QTest::newRow("arrow keys type nothing") << int(Qt::Key_Left) << 0 << "12" << 0;
        QTest::newRow("Delete types nothing") << int(Qt::Key_Delete) << 0 << "12" << 0;
    }

    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        QGuiApplication::clipboard()->setText("7");
        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", "12");
        MessageBoxAnswerer answerer;
        QTest::keyClick(vin, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(vin->text(), after);
        QCOMPARE(answerer.seen.size(), refusals);
    }

    void tabbingIntoAFieldSelectsItsText() {
        WindowSet set;
        QLineEdit* vin = TabIntoVin(set);
        QVERIFY(vin->hasFocus());
        QCOMPARE(vin->selectedText(), QString("12"));
        QTest::keyClicks(vin, "9");
        QCOMPARE(vin->text(), QString("9"));
    }

    // The message for a refused character takes the focus and gives it back;
    // that is no new visit to the field, and its text is not selected again:
    // the next digit is added to what was typed.
    void refusedCharacterLeavesNothingSelected() {
        WindowSet set;
        QLineEdit* vin = TabIntoVin(set);
        QWidget* w = vin->window();
        QCOMPARE(vin->selectedText(), QString("12"));
        QTest::keyClicks(vin, "3");
        {
            MessageBoxAnswerer answerer;
            QTest::keyClicks(vin, "a");
            QCOMPARE(answerer.seen.size(), 1);
        }
        // The window becomes active again once the box has gone, as a window
        // manager makes it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(vin->hasFocus());
        QCOMPARE(vin->selectedText(), QString());
        QTest::keyClicks(vin, "5");
        QCOMPARE(vin->text(), QString("35"));
    }

    void clickingIntoAFieldSelectsItsText() {
        WindowSet set;
        QWidget* w = OpenActive(set, "三极管计算");
        QLineEdit* ib = Field(w, "Ib");
        QTest::mouseClick(ib, Qt::LeftButton, {}, QPoint(8, ib->height() / 2));
        QCoreApplication::processEvents();
        QVERIFY(ib->hasFocus());
        QCOMPARE(ib->selectedText(), QString("0.03"));
    }

    void readOnlyGainSelectsButIgnoresTyping() {
        WindowSet set;
        QWidget* w = OpenActive(set, "三极管计算");
        QLineEdit* beta = Field(w, "β");
        Focus(beta);
        QCOMPARE(beta->selectedText(), QString("16.667"));
        MessageBoxAnswerer answerer;
        QTest::keyClicks(beta, "5a");
        QCOMPARE(beta->text(), QString("16.667"));
        QVERIFY(answerer.seen.isEmpty());
    }

    void outputFieldsAcceptAnyTyping() {
        WindowSet set;
        QLineEdit* f = FocusedField(set, "振荡频率", "F", "？");
        QTest::keyClicks(f, "a-,");
        QCOMPARE(f->text(), QString("？a-,"));
    }

    void controlCharactersOfCopyCutAndPasteAreRefused_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+C") << int(Qt::Key_C);
        QTest::newRow("Ctrl+X") << int(Qt::Key_X);
        QTest::newRow("Ctrl+V") << int(Qt::Key_V);
    }

    // Ctrl+V reaches the field as the typed control character "\x16", and is
    // refused as one, whatever the clipboard holds.
    void controlCharactersOfCopyCutAndPasteAreRefused() {
        QFETCH(int, key);
        QGuiApplication::clipboard()->setText("7");
        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", "12");
        MessageBoxAnswerer answerer;
        PressKey(vin, QKeyCombination(Qt::ControlModifier, Qt::Key(key)));
        QCOMPARE(vin->text(), QString("12"));
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, kRefusal);
    }

    // Every way of putting text in other than typing one character, with
    // every key binding that pastes on this platform: the text goes in whole
    // or is refused whole with one message.
    void insertionsAreJudgedWhole_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<QKeySequence>("binding");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("allSelected");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");

        struct Case {
            const char* why;
            const char* before;
            bool allSelected;
            const char* inserted;
            const char* after;  // nullptr: refused
        };
        const Case cases[] = {
            {"a minus refused whole", "12", false, "-12", nullptr},
            {"a number into an empty field", "", false, "3.3", "3.3"},
            {"digits after digits", "1", false, "25", "125"},
            {"a second point refused", "1.5", false, "2.5", nullptr},
            {"two points refused", "", false, "1.2.3", nullptr},
            {"a blank refused", "1", false, "2 3", nullptr},
            {"a comma refused", "1", false, "2,345", nullptr},
            {"a full-width digit refused", "1", false, "１", nullptr},
            {"a control character refused", "1", false, "2\x08", nullptr},
            {"a point replacing the selected point", "3.5", true, "2.5", "2.5"},
        };

        // Shift+Insert and Ctrl+V are the keys users of these desktops paste
        // with, whatever Qt binds; the platform's other bindings (on X11
        // Ctrl+Shift+Insert and F18) come after them.
        QList<QKeySequence> bindings{QKeySequence(Qt::SHIFT | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V)};
        for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Paste)) {
            if (!bindings.contains(binding)) bindings.append(binding);
        }
        QList<QPair<Way, QKeySequence>> ways;
        for (const QKeySequence& binding : bindings) ways.append({Way::KeyBinding, binding});
        ways.append({Way::ContextMenu, {}});
        ways.append({Way::ContextMenuWithPasteShortcut, {}});
        ways.append({Way::MiddleClick, {}});
        ways.append({Way::Drop, {}});
        ways.append({Way::InputMethod, {}});
        const QStringList names{"", "context menu", "context menu beside a Paste shortcut", "middle click", "drop",
                                "input method"};

        for (const auto& [way, binding] : ways) {
            const QString name = way == Way::KeyBinding ? binding.toString() : names[int(way)];
            // A binding that types a control character is refused as typed.
            const bool typesCharacter = way == Way::KeyBinding && !TextOfKey(binding[0]).isEmpty();
            // The middle button and a drop put their text where the pointer is.
            const bool replacesSelection = way != Way::MiddleClick && way != Way::Drop;
            for (const Case& c : cases) {
                if (c.allSelected && !replacesSelection) continue;
                const QString after = typesCharacter || !c.after ? QString(c.before) : QString(c.after);
                QTest::addRow("%s: %s", qPrintable(name), c.why)
                    << int(way) << binding << c.before << c.allSelected << c.inserted << after;
            }
        }
    }

    void insertionsAreJudgedWhole() {
        QFETCH(int, way);
        QFETCH(QKeySequence, binding);
        QFETCH(QString, before);
        QFETCH(bool, allSelected);
        QFETCH(QString, inserted);
        QFETCH(QString, after);

        QClipboard* clipboard = QGuiApplication::clipboard();
        if (Way(way) == Way::MiddleClick && !clipboard->supportsSelection()) {
            QSKIP("this platform has no selection to paste with the middle button");
        }
        clipboard->setText(inserted);
        if (clipboard->supportsSelection()) clipboard->setText(inserted, QClipboard::Selection);

        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", before);
        if (Way(way) == Way::ContextMenuWithPasteShortcut) {
            // A Paste shortcut in the window takes the key name off the menu entry.
            new QShortcut(QKeySequence::Paste, vin->window());
        }
        if (allSelected) vin->selectAll();
        MessageBoxAnswerer answerer;

        switch (Way(way)) {
        case Way::KeyBinding:
            PressKey(vin, binding[0]);
            break;
        case Way::ContextMenu:
        case Way::ContextMenuWithPasteShortcut:
            QVERIFY(PasteThroughContextMenu(vin));
            break;
        case Way::MiddleClick:
            MiddleClick(vin);
            break;
        case Way::Drop:
            DropOnto(vin, inserted);
            break;
        case Way::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(inserted);
            QCoreApplication::sendEvent(vin, &commit);
            break;
        }
        }

        const int refusals = after == before ? 1 : 0;
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), refusals, kHangGuard);
        QTest::qWait(20);
        QCOMPARE(answerer.seen.size(), refusals);
        QCOMPARE(vin->text(), after);
        for (const SeenMessage& m : answerer.seen) {
            QCOMPARE(m.text, kRefusal);
            QCOMPARE(m.title, QString("提示"));
            QCOMPARE(m.icon, QMessageBox::Information);
        }
    }

    void unfilteredFieldsTakeAnyInsertion() {
        WindowSet set;
        QLineEdit* f = FocusedField(set, "振荡频率", "F", "");
        QGuiApplication::clipboard()->setText("-1,5");
        MessageBoxAnswerer answerer;
        PressKey(f, QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert));
        DropOnto(f, "a");
        QCOMPARE(f->text(), QString("-1,5a"));
        QVERIFY(answerer.seen.isEmpty());
    }

    // Other code adds its own entries to a field's context menu; the paste
    // entry stays judged.
    void contextMenuTakesAddedEntries() {
        WindowSet set;
        auto* r1 = dynamic_cast<EntryField*>(FocusedField(set, "电阻计算", "R1", "1"));
        QVERIFY(r1);
        QStringList seenEntries;
        r1->SetContextMenuExtension([&seenEntries](QMenu* menu) {
            for (QAction* action : menu->actions()) seenEntries << action->text();
            menu->addAction("added");
        });
        bool added = false;
        WithMenu([r1] { RightClick(r1); },
                 [&added](QMenu* menu) {
                     for (QAction* action : menu->actions()) added = added || action->text() == u"added";
                 });
        QVERIFY(added);
        QVERIFY(!seenEntries.isEmpty());

        QGuiApplication::clipboard()->setText("-5");
        MessageBoxAnswerer answerer;
        QVERIFY(PasteThroughContextMenu(r1));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
        QCOMPARE(r1->text(), QString("1"));
    }

    // Keys that arrive after the focus change are typed, never selected
    // away, however many of them wait in the queue when the focus moves.
    void keysQueuedBehindAFocusChangeAreKept_data() {
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("firstBatch");
        QTest::addColumn<QString>("secondBatch");
        QTest::addColumn<QString>("after");

        QTest::newRow("Tab and three digits in one batch") << false << "957" << "" << "957";
        QTest::newRow("Tab and two digits, then one") << false << "95" << "7" << "957";
        QTest::newRow("Tab and three digits, then one") << false << "957" << "0" << "9570";
        QTest::newRow("a click and two digits in one batch") << true << "95" << "" << "95";
        QTest::newRow("a click and a digit, then one") << true << "9" << "5" << "95";
    }

    void keysQueuedBehindAFocusChangeAreKept() {
        QFETCH(bool, click);
        QFETCH(QString, firstBatch);
        QFETCH(QString, secondBatch);
        QFETCH(QString, after);

        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QWindow* window = w->windowHandle();
        QLineEdit* vin = Field(w, "Vin");
        Button(w, "Command8")->setFocus(Qt::TabFocusReason);  // the last button before Vin
        QCoreApplication::processEvents();

        if (click) {
            PostClick(window, vin);
        } else {
            PostKey(window, Qt::Key_Tab, "\t");
        }
        PostDigits(window, firstBatch);
        QCoreApplication::processEvents();
        PostDigits(window, secondBatch);
        QCoreApplication::processEvents();

        QVERIFY(vin->hasFocus());
        QCOMPARE(vin->text(), after);
        QCOMPARE(vin->selectedText(), QString());
    }

    void focusBackFromAMenuKeepsTheCaret() {
        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", "12");
        vin->setCursorPosition(1);
        Button(vin->window(), "Command8")->setFocus(Qt::TabFocusReason);
        vin->setFocus(Qt::PopupFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(vin->selectedText(), QString());
        QCOMPARE(vin->cursorPosition(), 1);
    }

    void contextMenuPaste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("digits are pasted") << "1" << "25" << "125" << 0;
        QTest::newRow("a point where none is") << "1" << "2.5" << "12.5" << 0;
        QTest::newRow("a second point is refused") << "1.5" << "2.5" << "1.5" << 1;
        QTest::newRow("two points at once are refused") << "" << "1.2.3" << "" << 1;
        QTest::newRow("a minus is refused") << "1" << "-5" << "1" << 1;
        QTest::newRow("a blank is refused") << "1" << "2 3" << "1" << 1;
    }

    void contextMenuPaste() {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        WindowSet set;
        QLineEdit* r1 = FocusedField(set, "电阻计算", "R1", before);
        QGuiApplication::clipboard()->setText(clipboard);
        MessageBoxAnswerer answerer;
        QVERIFY(PasteThroughContextMenu(r1));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), refusals, kHangGuard);
        QCOMPARE(r1->text(), after);
    }

    // What on-screen keyboards, dictation and automation tools do through
    // AT-SPI's editable-text calls, each an edit of the user's.
    void assistiveTechnologyEditsAreJudged_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");

        QTest::newRow("insert of a signed, grouped, lettered number refused") << "insert" << 0 << 0 << "-1,5e9abc" << "";
        QTest::newRow("a whole text with two points refused") << "replace" << 0 << 2 << "1.2.3" << "";
        QTest::newRow("a value with two points refused") << "value" << 0 << 0 << "1.2.3" << "";
        QTest::newRow("a paste of a letter refused") << "insert" << 1 << 1 << "x" << "";
        QTest::newRow("a digit inserted at the end") << "insert" << 2 << 2 << "5" << "105";
        QTest::newRow("a number in place of the whole text") << "replace" << 0 << 2 << "3.3" << "3.3";
        QTest::newRow("a value set whole") << "value" << 0 << 0 << "4.7" << "4.7";
        QTest::newRow("a character deleted") << "delete" << 0 << 1 << "" << "0";
    }

    void assistiveTechnologyEditsAreJudged() {
        QFETCH(QString, call);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QString, after);

        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* r1 = Field(w, "R1");
        Focus(r1);
        r1->setSelection(2, -1);  // "0" selected from the right
        const QString caret = CaretOf(r1);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(r1);
        QVERIFY(a && a->editableTextInterface());
        MessageBoxAnswerer answerer;
        if (call == "insert") a->editableTextInterface()->insertText(start, text);
        if (call == "replace") a->editableTextInterface()->replaceText(start, end, text);
        if (call == "delete") a->editableTextInterface()->deleteText(start, end);
        if (call == "value") a->setText(QAccessible::Value, text);
        // The tool's call returns before any message box holds the program.
        QVERIFY(answerer.seen.isEmpty());

        const bool refused = after.isEmpty();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), refused ? 1 : 0, kHangGuard);
        QTest::qWait(20);
        QCOMPARE(answerer.seen.size(), refused ? 1 : 0);
        if (refused) QCOMPARE(answerer.seen[0].text, kRefusal);
        QCOMPARE(r1->text(), refused ? QString("10") : after);
        if (refused) QCOMPARE(CaretOf(r1), caret);
        QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()), r1->text());
    }

    // The gate has no code of its own for QLineEdit's insert(): what any
    // path Qt or the desktop may add puts in is judged all the same.
    void aPathNobodyListedIsJudged() {
        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", "12");
        MessageBoxAnswerer answerer;
        vin->insert("-3");
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
        QCOMPARE(vin->text(), QString("12"));
        vin->insert("3");
        QCOMPARE(vin->text(), QString("123"));
        QTest::qWait(20);
        QCOMPARE(answerer.seen.size(), 1);
    }

    // An input method composes over the selection, which Qt takes away at
    // once, then commits, or gives the composition up.
    void inputMethodCompositions_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("allSelected");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("committed");  // empty: given up
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusals");

        QTest::newRow("a Chinese character committed over the selection") << "12" << true << "a" << "啊" << "12" << 1;
        QTest::newRow("the raw letters committed") << "12" << true << "a" << "a" << "12" << 1;
        QTest::newRow("a composition given up") << "12" << true << "a" << "" << "12" << 0;
        QTest::newRow("a composition the focus leaves") << "12" << true << "a" << "<Tab>" << "12" << 0;
        QTest::newRow("a digit committed over the selection") << "12" << true << "3" << "3" << "3" << 0;
        QTest::newRow("a number committed whole") << "12" << true << "shu" << "3.3" << "3.3" << 0;
        QTest::newRow("a second point committed, dropped as typed") << "3.5" << false << "dian" << "." << "3.5" << 0;
        QTest::newRow("a point over the selected point, dropped as typed") << "3.5" << true << "dian" << "." << "3.5" << 0;
        QTest::newRow("a full-stop character refused") << "3" << false << "dian" << "。" << "3" << 1;
        QTest::newRow("two points committed whole refused") << "12" << true << "x" << "1.2." << "12" << 1;
    }

    void inputMethodCompositions() {
        QFETCH(QString, before);
        QFETCH(bool, allSelected);
        QFETCH(QString, preedit);
        QFETCH(QString, committed);
        QFETCH(QString, after);
        QFETCH(int, refusals);

        WindowSet set;
        QLineEdit* vin = FocusedField(set, "电阻计算", "Vin", before);
        if (allSelected) vin->setSelection(before.size(), -before.size());
        const QString caret = CaretOf(vin);
        MessageBoxAnswerer answerer;
        Compose(vin, preedit);
        if (allSelected) QCOMPARE(vin->text(), QString());  // as Qt does it
        if (committed.isEmpty()) {
            Compose(vin, QString());
        } else if (committed == "<Tab>") {
            Button(vin->window(), "Command8")->setFocus(Qt::TabFocusReason);
            QVERIFY(!vin->hasFocus());
        } else {
            Commit(vin, committed);
        }
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), refusals, kHangGuard);
        QTest::qWait(20);
        QCOMPARE(answerer.seen.size(), refusals);
        QCOMPARE(vin->text(), after);
        // Given back as it was, selection and caret too.
        if (after == before) QCOMPARE(CaretOf(vin), caret);
    }

    // Undo and redo move the text a step back and forth, by the context
    // menu's 撤销 and 重做 and by every key bound to them on this platform
    // that types no character: on the X11 desktops that is F14 alone, to
    // undo, and no key redoes (the offscreen platform keeps Windows' keys,
    // Alt+Backspace and Alt+Shift+Backspace). A step never lands on a text
    // the field refused, nor goes back past the text the program last wrote.
    void undoAndRedoStepThroughAcceptedTexts_data() {
        QTest::addColumn<QString>("undo");  // "menu" or a key
        QTest::addColumn<QString>("redo");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");

        QList<QPair<QString, QString>> ways{{"menu", "menu"}};
        for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Undo)) {
            if (TextOfKey(key[0]).isEmpty()) ways.append({key.toString(), "menu"});
        }
        for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
            if (TextOfKey(key[0]).isEmpty()) ways.append({"menu", key.toString()});
        }
        for (const auto& [undo, redo] : ways) {
            const QString how = undo == redo ? QString("撤销 and 重做 from the menu")
                                             : QString("%1 to undo, %2 to redo").arg(undo, redo);
            QTest::addRow("%s: a typed digit", qPrintable(how)) << undo << redo << false << "" << "5" << "57";
            QTest::addRow("%s: a typed digit, then a refused paste", qPrintable(how))
                << undo << redo << false << "paste" << "5" << "57";
            QTest::addRow("%s: a typed digit, then a refused composition", qPrintable(how))
                << undo << redo << false << "composition" << "5" << "57";
            QTest::addRow("%s: a digit typed after a written result", qPrintable(how))
                << undo << redo << true << "" << "1,500.00" << "1,500.007";
        }
    }

    void undoAndRedoStepThroughAcceptedTexts() {
        QFETCH(QString, undo);
        QFETCH(QString, redo);
        QFETCH(bool, written);
        QFETCH(QString, refused);
        QFETCH(QString, before);
        QFETCH(QString, typed);

        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* rp = Field(w, "R并");
        MessageBoxAnswerer answerer;
        if (written) {
            Field(w, "R1")->setText("3000");
            Field(w, "R2")->setText("3000");
            Button(w, "Command3")->click();
        }
        QCOMPARE(rp->text(), before);
        Focus(rp);
        rp->end(false);
        Type(rp, "7");
        QCOMPARE(rp->text(), typed);
        if (refused == "paste") {
            QGuiApplication::clipboard()->setText("-1,5");
            QVERIFY(PasteThroughContextMenu(rp));
        } else if (refused == "composition") {
            rp->selectAll();
            Compose(rp, "a");
            Commit(rp, "啊");
        }
        const int refusals = refused.isEmpty() ? 0 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), refusals, kHangGuard);
        QCOMPARE(rp->text(), typed);

        const auto step = [rp](const QString& way, const char* entry) {
            if (way == "menu") {
                PickFromContextMenu(rp, QLineEdit::tr(entry));
            } else {
                PressKey(rp, QKeySequence(way)[0]);
            }
        };
        step(undo, "&Undo");
        QCOMPARE(rp->text(), before);
        // Nothing further back: neither the refused text nor what the field
        // held before the program wrote into it.
        step(undo, "&Undo");
        QCOMPARE(rp->text(), before);
        step(redo, "&Redo");
        QCOMPARE(rp->text(), typed);
        // The refused edit is no step to redo.
        step(redo, "&Redo");
        QCOMPARE(rp->text(), typed);
        step(undo, "&Undo");
        QCOMPARE(rp->text(), before);
        QTest::qWait(20);
        QCOMPARE(answerer.seen.size(), refusals);
    }

    // Ctrl+Z and Ctrl+Shift+Z type the control character "\x1a" on these
    // desktops, and the field refuses it with its message as it refuses every
    // typed character that is not a digit or ".": neither undoes nor redoes.
    void keysOfUndoAndRedoThatTypeACharacterAreRefused_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("undoneFirst");
        QTest::addColumn<QString>("after");

        QTest::newRow("Ctrl+Z undoes nothing") << (Qt::CTRL | Qt::Key_Z).toCombined() << false << "57";
        QTest::newRow("Ctrl+Shift+Z redoes nothing") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined() << true << "5";
    }

    void keysOfUndoAndRedoThatTypeACharacterAreRefused() {
        QFETCH(int, key);
        QFETCH(bool, undoneFirst);
        QFETCH(QString, after);

        WindowSet set;
        QLineEdit* rp = FocusedField(set, "电阻计算", "R并", "5");
        Type(rp, "7");
        if (undoneFirst) QVERIFY(PickFromContextMenu(rp, QLineEdit::tr("&Undo")));
        QCOMPARE(rp->text(), after);
        MessageBoxAnswerer answerer;
        PressKey(rp, QKeyCombination::fromCombined(key));
        QCOMPARE(rp->text(), after);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
        QCOMPARE(answerer.seen[0].text, kRefusal);
    }

    // A refused edit leaves the standard values offered beside a computed
    // field in place; an accepted one takes them away.
    void aRefusedEditKeepsTheOffer() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        QLineEdit* r1 = Field(w, "Text1");
        const QString ownTip = r1->toolTip();
        MessageBoxAnswerer answerer;
        Button(w, "Command6")->click();  // the divider's R1
        const QString offer = r1->toolTip();
        QVERIFY(offer != ownTip);
        Focus(r1);
        Compose(r1, "a");
        Commit(r1, "啊");
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 1, kHangGuard);
        QGuiApplication::clipboard()->setText("x");
        QVERIFY(PasteThroughContextMenu(r1));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 2, kHangGuard);
        QCOMPARE(r1->toolTip(), offer);
        Compose(r1, "5");
        Commit(r1, "5");
        QCOMPARE(r1->toolTip(), ownTip);
    }

    // The whole-text selection a focusing click makes is not the user's: the
    // X11 primary selection keeps what another program put there.
    void aFocusingClickLeavesThePrimarySelection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) QSKIP("this platform has no primary selection");
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        clipboard->setText("5", QClipboard::Selection);
        QLineEdit* r1 = Field(w, "R1");
        QTest::mouseClick(r1, Qt::LeftButton, {}, QPoint(r1->width() - 4, r1->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(r1->hasFocus(), kHangGuard);
        QCOMPARE(r1->selectedText(), QString("10"));
        QTest::qWait(50);
        QCOMPARE(clipboard->text(QClipboard::Selection), QString("5"));
        MiddleClick(r1);
        QCOMPARE(r1->text(), QString("105"));
    }

    // Shift+F10 opens a field's context menu, as the Menu key does.
    void shiftF10OpensTheContextMenu_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::newRow("a filtered field") << "电阻计算" << "Vin";
        QTest::newRow("a field without the filter") << "电容相关" << "C1";
        QTest::newRow("the read-only gain") << "三极管计算" << "β";
    }

    void shiftF10OpensTheContextMenu() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        WindowSet set;
        QLineEdit* f = Field(OpenActive(set, window), field);
        Focus(f);
        MessageBoxAnswerer answerer;
        QVERIFY(WithMenu([f] { QTest::keyClick(f, Qt::Key_F10, Qt::ShiftModifier); }, [](QMenu*) {}));
        QVERIFY(answerer.seen.isEmpty());
    }

    // A filtered field's menu names no key that the filter answers with its
    // message there; the entries all stay, and a field without the filter
    // keeps Qt's keys.
    void contextMenuNamesNoRefusedKey_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("a filtered field") << "电阻计算" << "R1" << true;
        QTest::newRow("a field without the filter") << "电容相关" << "C1" << false;
    }

    void contextMenuNamesNoRefusedKey() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(bool, filtered);
        if (!QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
            QSKIP("this platform shows no keys in context menus");
        }
        WindowSet set;
        QLineEdit* f = Field(OpenActive(set, window), field);
        f->selectAll();
        QGuiApplication::clipboard()->setText("1");
        QStringList captions;
        WithMenu([f] { RightClick(f); },
                 [&captions](QMenu* menu) {
                     for (QAction* action : menu->actions()) {
                         if (!action->isSeparator()) captions << action->text();
                     }
                 });

        QStringList entries;
        int refusedKeys = 0;
        for (const QString& caption : captions) {
            entries << caption.section(u'\t', 0, 0);
            const QKeySequence keys(caption.section(u'\t', 1), QKeySequence::NativeText);
            if (!keys.isEmpty() && !TextOfKey(keys[0]).isEmpty()) ++refusedKeys;
        }
        for (const char* entry : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}) {
            QVERIFY2(entries.contains(QLineEdit::tr(entry)), entry);
        }
        if (filtered) {
            QCOMPARE(refusedKeys, 0);
        } else {
            QVERIFY(refusedKeys > 0);
        }
    }

    void programTextIsNeverFiltered() {
        WindowSet set;
        QWidget* w = OpenActive(set, "电阻计算");
        Field(w, "R1")->setText("3000");
        Field(w, "R2")->setText("3000");
        MessageBoxAnswerer answerer;
        Button(w, "Command3")->click();
        QCOMPARE(Field(w, "R并")->text(), QString("1,500.00"));
        QVERIFY(answerer.seen.isEmpty());
    }
};

QTEST_MAIN(EntryBehaviourTest)
#include "entry_behaviour_test.moc"
