// The windows for keyboard and screen-reader users: Enter presses a focused
// button; every field is named by its quantity; the pictures are images; the
// formulas read as lines of text; the hidden holders are not shown to
// assistive technology; a computed result is told to it.

#include <QAccessible>
#include <QLabel>
#include <QSet>
#include <QTest>

#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

// Every object assistive technology can reach from the window.
QSet<QObject*> Reachable(QAccessibleInterface* from) {
    QSet<QObject*> reached;
    if (!from) return reached;
    reached.insert(from->object());
    for (int i = 0; i < from->childCount(); ++i) reached.unite(Reachable(from->child(i)));
    return reached;
}

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++count;
        return false;
    }
    int count = 0;
};

}  // namespace

class AssistiveTest : public QObject {
    Q_OBJECT

private slots:
    void enterPressesAFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space, as before") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void enterPressesAFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        WindowSet set;
        QWidget* w = set.OpenWindow("三极管计算");
        Field(w, "Icmax")->setText("2");
        Field(w, "Ib")->setText("0.04");
        QCOMPARE(w->focusWidget(), Button(w, "Command1"));
        QTest::keyClick(Button(w, "Command1"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Field(w, "β")->text(), QString("50.000"));
    }

    void returnOnAMenuButtonOpensItsWindow() {
        WindowSet set;
        QWidget* menu = set.OpenWindow("主窗口");
        QTest::keyClick(menu->focusWidget(), Qt::Key_Return);  // on "三极管计算"
        DestroyClosedWindows();
        QCOMPARE(set.OpenWindows(), QStringList{"三极管计算"});
    }

    void aHeldEnterPressesOnce() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        QAbstractButton* button = Button(w, "Command3");
        int clicks = 0;
        connect(button, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });
        button->setFocus();
        for (const bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
            QCoreApplication::sendEvent(button, &press);
        }
        QCOMPARE(clicks, 1);
    }

    void enterWithCtrlPressesNothing() {
        WindowSet set;
        QWidget* w = set.OpenWindow("三极管计算");
        Field(w, "Icmax")->setText("2");
        Field(w, "Ib")->setText("0.04");
        QTest::keyClick(Button(w, "Command1"), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Field(w, "β")->text(), QString("16.667"));
    }

    void enterInAFilteredFieldIsATypedCharacter() {
        WindowSet set;
        QWidget* w = set.OpenWindow("三极管计算");
        Field(w, "Icmax")->setFocus();
        MessageBoxAnswerer answerer;
        QTest::keyClick(Field(w, "Icmax"), Qt::Key_Return);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, QString("请输入有效数字"));
        QCOMPARE(Field(w, "Icmax")->text(), QString("0.5"));
        QCOMPARE(Field(w, "β")->text(), QString("16.667"));
    }

    void windowsAreWindows() {
        WindowSet set;
        QWidget* w = set.OpenWindow("振荡频率");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QString("振荡频率"));
    }

    void fieldsAreNamedByQuantity_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("names");  // field=spoken name, every field of the window
        QTest::newRow("resistor") << "电阻计算"
                                  << QStringList{"R1=电阻R1", "R2=电阻R2", "R并=并联电阻R并", "Vin=输入电压Vin（V）",
                                                 "Text1=电阻R1（KΩ）", "Text2=电阻R2（KΩ）", "Vout=输出电压Vout（V）"};
        QTest::newRow("transistor") << "三极管计算"
                                    << QStringList{"Icmax=集电极最大电流Icmax", "Ib=基极电流Ib", "β=放大倍数β"};
        QTest::newRow("resonance") << "振荡频率"
                                   << QStringList{"H=电感（uH）", "C=电容（uF）", "F=频率（Hz）", "L=电感（uH）",
                                                  "uF=电容（uF）", "R=电阻（Ω）", "Hz=频率（Hz）"};
        QTest::newRow("capacitor") << "电容相关"
                                   << QStringList{"R=电阻（KΩ）", "C=电容（uF）", "T=时间常数（秒）", "F=频率（KHz）",
                                                  "C1=电容（uF）", "X=容抗（Ω）"};
    }

    void fieldsAreNamedByQuantity() {
        QFETCH(QString, window);
        QFETCH(QStringList, names);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        QCOMPARE(w->findChildren<QLineEdit*>().size(), names.size());
        for (const QString& pair : names) {
            const QString field = pair.section('=', 0, 0);
            QVERIFY2(Field(w, field), qPrintable(field));
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Field(w, field));
            QCOMPARE(a->text(QAccessible::Name), pair.section('=', 1));
            QCOMPARE(a->role(), QAccessible::EditableText);
        }
    }

    void picturesAreImages_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("divider") << "电阻计算" << "Picture1(0)" << "分压电路图";
        QTest::newRow("parallel") << "电阻计算" << "Picture1(1)" << "并联电路图";
        QTest::newRow("RC loop") << "电容相关" << "Picture1" << "RC电路图";
    }

    // A screen reader announces a picture as an image by its name; it keeps
    // its place in the tab order.
    void picturesAreImages() {
        QFETCH(QString, window);
        QFETCH(QString, picture);
        QFETCH(QString, name);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        QWidget* box = Control(w, picture);
        QVERIFY(box);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(a->role(), QAccessible::Graphic);
        QCOMPARE(a->text(QAccessible::Name), name);
        QVERIFY(a->state().focusable);
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
        QVERIFY(Reachable(QAccessible::queryAccessibleInterface(w)).contains(box));
    }

    // Nothing in the formula window takes the focus, so a screen reader is
    // given the window itself as one text: told what it is, it reads the
    // formulas line by line from top to bottom, each once.
    void theFormulasReadAsLinesOfText() {
        WindowSet set;
        QWidget* w = set.OpenWindow("公式");
        const QStringList lines{
            "计算公式",
            "电阻并联计算公式：",
            "R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)",
            "电阻分压计算公式：",
            "Vout=Vin/(R1+R2)*R2  R1=(Vin-Vout)/(Vout/R2) Vin=(R1+R2)*Vout/R2  R2=Vout/[(Vin-Vout)/R1]",
            "三极管放大倍数计算公式：",
            "β=Icmax/Ib",
            "LC串联谐计算公式：",
            "f=1/[2π(√LC)]",
            "RLC并联谐振计算公式：",
            "f=[1/2π(√LC)]*(√1-CR^2/L)",
        };
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(a->role(), QAccessible::Window);
        QCOMPARE(a->text(QAccessible::Name), QString("用到的公式"));
        QCOMPARE(a->text(QAccessible::Description),
                 QString("电阻并联、电阻分压、三极管放大倍数、LC串联谐振和RLC并联谐振的计算公式"));

        QAccessibleTextInterface* text = a->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), int(lines.join('\n').size()));
        QCOMPARE(text->cursorPosition(), 0);
        int offset = 0;
        QStringList read;
        for (int guard = 0; offset < text->characterCount() && guard < 20; ++guard) {
            int start = -1;
            int end = -1;
            const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, offset);
            read << line.chopped(line.endsWith('\n') ? 1 : 0);
            // Where the line is drawn is where its label is on the screen.
            const QRect drawn = text->characterRect(start);
            QWidget* label = w->childAt(w->mapFromGlobal(drawn.center()));
            QVERIFY2(qobject_cast<QLabel*>(label), qPrintable(line));
            QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), read.last());
            QCOMPARE(text->offsetAtPoint(drawn.center()), start);
            offset = end;
        }
        QCOMPARE(read, lines);
        // The text has no attributes: one run covers all of it, so a line
        // is spoken in one piece, to its last character.
        int start = -1;
        int end = -1;
        QCOMPARE(text->attributes(text->characterCount() - 1, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, text->characterCount()));
        // A screen reader may put the reading position anywhere, as its
        // say-all does; it goes to the start of that line.
        const int third = int(lines.mid(0, 2).join('\n').size()) + 1;
        text->setCursorPosition(third + 3);
        QCOMPARE(text->cursorPosition(), third);

        // Each line once: no label is offered beside the text as well.
        for (QObject* o : Reachable(a)) QVERIFY2(!qobject_cast<QLabel*>(o), qPrintable(o->objectName()));
        // The labels still take no focus: the window has no tab stop.
        for (QWidget* c : w->findChildren<QWidget*>()) QCOMPARE(c->focusPolicy(), Qt::NoFocus);
    }

    void theFormulaTextSplitsIntoUnits_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("thirdLineUnits");  // the units the third line splits into
        QTest::newRow("characters") << int(QAccessible::CharBoundary) << QStringList{};
        QTest::newRow("words, at blanks") << int(QAccessible::WordBoundary)
                                          << QStringList{"R并=R1*R2/(R1+R2)  ", "R1=R2*R并/(R2-R并)\n"};
        QTest::newRow("sentences, a line each") << int(QAccessible::SentenceBoundary)
                                                << QStringList{"R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)\n"};
        QTest::newRow("paragraphs, a line each") << int(QAccessible::ParagraphBoundary)
                                                 << QStringList{"R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)\n"};
        QTest::newRow("lines") << int(QAccessible::LineBoundary)
                               << QStringList{"R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)\n"};
    }

    // A screen reader reads the window's text by characters, words and
    // lines (a misspelling check asks for the word at the caret): at every
    // offset the unit holding it is answered, and the units one after
    // another make up the text.
    void theFormulaTextSplitsIntoUnits() {
        QFETCH(int, kind);
        QFETCH(QStringList, thirdLineUnits);
        const auto boundary = QAccessible::TextBoundaryType(kind);
        WindowSet set;
        QWidget* w = set.OpenWindow("公式");
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w)->textInterface();
        QVERIFY(text);
        const QString all = text->text(0, text->characterCount());
        for (int offset = 0; offset < all.size(); ++offset) {
            int start = -1;
            int end = -1;
            const QString unit = text->textAtOffset(offset, boundary, &start, &end);
            QVERIFY2(start <= offset && offset < end, qPrintable(QString::number(offset)));
            QCOMPARE(unit, all.mid(start, end - start));
        }
        QStringList units;
        int start = 0;
        int end = 0;
        for (QString unit = text->textAtOffset(0, boundary, &start, &end); !unit.isEmpty() && units.size() <= all.size();
             unit = text->textAfterOffset(start, boundary, &start, &end)) {
            units << unit;
        }
        QCOMPARE(units.join(QString()), all);
        const int thirdLine = all.indexOf("R并=");
        if (!thirdLineUnits.isEmpty()) {
            QStringList found;
            for (int at = thirdLine; found.join(QString()).size() < thirdLineUnits.join(QString()).size(); at = end) {
                found << text->textAtOffset(at, boundary, &start, &end);
            }
            QCOMPARE(found, thirdLineUnits);
        }
        QCOMPARE(text->textBeforeOffset(0, boundary, &start, &end), QString());
    }

    void keysMoveThroughTheFormulasLineByLine_data() {
        QTest::addColumn<QStringList>("keys");   // as QKeySequence reads them, "Ctrl+Home" and the like
        QTest::addColumn<QStringList>("lines");  // the line the reading position is on after each
        const QString first = "计算公式";
        const QString second = "电阻并联计算公式：";
        const QString third = "R并=R1*R2/(R1+R2)  R1=R2*R并/(R2-R并)";
        const QString last = "f=[1/2π(√LC)]*(√1-CR^2/L)";
        QTest::newRow("down and up") << QStringList{"Down", "Down", "Up"} << QStringList{second, third, second};
        QTest::newRow("to the last line and back") << QStringList{"Ctrl+End", "Ctrl+Home"} << QStringList{last, first};
        QTest::newRow("no line before the first") << QStringList{"Up", "Ctrl+Home"} << QStringList{first, first};
        QTest::newRow("no line after the last") << QStringList{"Ctrl+End", "Down"} << QStringList{last, last};
        QTest::newRow("other keys do not move it") << QStringList{"Down", "Shift+Down", "Home", "PgDown", "Right"}
                                                   << QStringList{second, second, second, second, second};
    }

    // Keys come to the formula window itself, as nothing in it has the
    // focus: Up and Down move the reading position a line, Ctrl+Home and
    // Ctrl+End to the first and last line. (Each move is also told to
    // assistive technology, which a screen reader answers by speaking the
    // line; scripts/orca-check.sh shows that.)
    void keysMoveThroughTheFormulasLineByLine() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, lines);
        WindowSet set;
        QWidget* w = set.OpenWindow("公式");
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(w)->textInterface();
        QVERIFY(text);
        for (int i = 0; i < keys.size(); ++i) {
            const QKeyCombination key = QKeySequence(keys[i])[0];
            QTest::keyClick(w->windowHandle(), key.key(), key.keyboardModifiers());
            int start = -1;
            int end = -1;
            const int at = text->cursorPosition();
            QCOMPARE(text->textAtOffset(at, QAccessible::LineBoundary, &start, &end).remove('\n'), lines[i]);
            QCOMPARE(start, at);
        }
    }

    // The holders stay beneath their fields and keep the unscaled frequency,
    // but nothing of them reaches assistive technology.
    void holdersAreHiddenFromAssistiveTechnology() {
        WindowSet set;
        QWidget* w = set.OpenWindow("振荡频率");
        Field(w, "R")->setText("0.5");  // so that the RLC circuit oscillates
        auto* lc = Control<QLabel>(w, "Label1(0)");
        auto* rlc = Control<QLabel>(w, "Label1(13)");

        const QSet<QObject*> reached = Reachable(QAccessible::queryAccessibleInterface(w));
        QVERIFY(!reached.contains(lc));
        QVERIFY(!reached.contains(rlc));
        for (const char* shown : {"F", "Hz", "Label1(1)", "Label1(4)", "Frame1(0)", "Frame1(1)", "Command1"}) {
            QVERIFY2(reached.contains(Control(w, shown)), shown);
        }

        Button(w, "Command1")->click();
        Button(w, "Command2")->click();
        QCOMPARE(lc->text(), QString("15915.9637116027"));
        QVERIFY(rlc->text().toDouble() > 0);
        QCOMPARE(Field(w, "F")->text(), QString("15.92K"));
        QVERIFY(!Reachable(QAccessible::queryAccessibleInterface(w)).contains(lc));
    }

    void aResultIsToldToAScreenReader_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");  // field=text
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("result");
        QTest::newRow("β") << "三极管计算" << QStringList{"Icmax=2", "Ib=0.04"} << "Command1" << "β" << "50.000";
        QTest::newRow("LC frequency") << "振荡频率" << QStringList{} << "Command1" << "F" << "15.92K";
        QTest::newRow("parallel resistance") << "电阻计算" << QStringList{} << "Command3" << "R并" << "5.00";
        QTest::newRow("reactance") << "电容相关" << QStringList{} << "Command2" << "X" << "0.227";
    }

    // A text change tells only a screen reader that follows the changed
    // field, and the focus stays on the button; so the window also shows a
    // notification naming the field and its new text, which a screen reader
    // presents wherever the focus is. Each result shows it anew.
    void aResultIsToldToAScreenReader() {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, result);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        for (const QString& t : typed) Field(w, t.section('=', 0, 0))->setText(t.section('=', 1));
        Button(w, button)->setFocus();
        QTest::keyClick(Button(w, button), Qt::Key_Return);
        QCOMPARE(Field(w, field)->text(), result);
        QCOMPARE(w->focusWidget(), Button(w, button));

        const QString name = QAccessible::queryAccessibleInterface(Field(w, field))->text(QAccessible::Name);
        QWidget* notification = nullptr;
        for (QObject* o : Reachable(QAccessible::queryAccessibleInterface(w))) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
            if (a->role() != QAccessible::Notification) continue;
            QVERIFY2(!notification, "one notification per window");
            notification = qobject_cast<QWidget*>(o);
            QCOMPARE(a->text(QAccessible::Name), name + "：" + result);
            QVERIFY(!a->state().invisible);
        }
        QVERIFY(notification);

        ShowCounter shows(notification);
        QTest::keyClick(Button(w, button), Qt::Key_Return);
        QCOMPARE(shows.count, 1);
        QVERIFY(notification->isVisible());
        QCOMPARE(notification->size(), QSize(0, 0));
        QCOMPARE(notification->focusPolicy(), Qt::NoFocus);
    }

    // A screen reader names a field when the focus event comes; a caret
    // that moves in the field before it makes the reader take the field for
    // one it is already in, and say nothing. Qt tells assistive technology
    // of the focus once the field has handled it, right after its
    // focusChanged signal, and of each caret move with the field's
    // cursorPositionChanged signal. Fields that select their text on focus
    // send the selection first, as every Qt field does.
    void enteringAFieldSendsItsFocusBeforeAnyCaretMove_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        for (const char* window : {"电阻计算", "三极管计算", "振荡频率", "电容相关"}) {
            for (const char* way : {"Tab", "Shift+Tab", "click"}) QTest::addRow("%s, %s", window, way) << window << way;
        }
    }

    void enteringAFieldSendsItsFocusBeforeAnyCaretMove() {
        QFETCH(QString, window);
        QFETCH(QString, way);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const bool selectsAll = window == "电阻计算" || window == "三极管计算";
        for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
            const QString name = field->objectName();
            field->setFocus(Qt::OtherFocusReason);
            // Start one control away, on the side the way comes from.
            if (way == "Tab") QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
            if (way == "Shift+Tab") QTest::keyClick(field, Qt::Key_Tab);
            if (way == "click") Button(w, "Command1")->setFocus(Qt::OtherFocusReason);
            QVERIFY2(!field->hasFocus(), qPrintable(name));

            QStringList sent;
            QObject watch;
            connect(qApp, &QApplication::focusChanged, &watch, [&sent, field](QWidget*, QWidget* now) {
                if (now == field) sent << "focus";
            });
            connect(field, &QLineEdit::cursorPositionChanged, &watch, [&sent] { sent << "caret moved"; });
            if (way == "Tab") QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            if (way == "Shift+Tab") QTest::keyClick(w->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            if (way == "click") QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(6, field->height() / 2));
            QVERIFY2(field->hasFocus(), qPrintable(name));

            QVERIFY2(sent.contains("focus"), qPrintable(name + ": no focus"));
            if (!selectsAll) QVERIFY2(sent.first() == "focus", qPrintable(name + ": " + sent.join(", ")));
        }
    }

    // An entry field reads to assistive technology as a plain Qt line edit
    // in the same state does: text, caret, selection and units of text.
    // Its words, where Qt's own answer is no model, are read against a
    // table: "at|before|after" for the offsets -2 (the caret's), -1, and 0
    // to one past the end of the text. A word runs to the next word's start,
    // the blanks after it included; outside the text there is none.
    void aFieldReadsAsQtsOwnLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("words");

        const QString grouped = "1,128.00||";
        QTest::newRow("a grouped result, caret inside")
            << "1,128.00" << 3 << 3
            << QStringList{grouped, "||", grouped, grouped, grouped, grouped, grouped, grouped, grouped, grouped,
                           grouped, "||"};
        const QString lettered = "15.92K||";
        QTest::newRow("a selection made leftwards")
            << "15.92K" << 5 << 1
            << QStringList{lettered, "||", lettered, lettered, lettered, lettered, lettered, lettered, lettered, "||"};
        QTest::newRow("words and blanks")
            << "？ 12 ab" << 0 << 7
            << QStringList{"ab|12 |",    "||",      "？ ||12 ", "？ ||12 ", "12 |？ |ab", "12 |？ |ab",
                           "12 |？ |ab", "ab|12 |", "ab|12 |",  "ab|12 |",  "||"};
        QTest::newRow("empty") << "" << 0 << 0 << QStringList{"||", "||", "||", "||"};
    }

    void aFieldReadsAsQtsOwnLineEdit() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QStringList, words);
        WindowSet set;
        QWidget* w = set.OpenWindow("电容相关");
        QLineEdit* field = Field(w, "X");
        QLineEdit plain(w);
        for (QLineEdit* edit : {field, &plain}) {
            edit->setText(text);
            edit->setSelection(anchor, caret - anchor);
            if (anchor == caret) edit->setCursorPosition(caret);
        }
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(field);
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&plain);
        QCOMPARE(ours->role(), qts->role());
        QCOMPARE(ours->text(QAccessible::Value), qts->text(QAccessible::Value));
        QCOMPARE(ours->state().editable, qts->state().editable);
        QCOMPARE(ours->state().selectableText, qts->state().selectableText);
        QAccessibleTextInterface* a = ours->textInterface();
        QAccessibleTextInterface* b = qts->textInterface();
        QVERIFY(a && b && ours->editableTextInterface());
        QCOMPARE(a->characterCount(), b->characterCount());
        QCOMPARE(a->cursorPosition(), b->cursorPosition());
        QCOMPARE(a->selectionCount(), b->selectionCount());
        int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
        a->selection(0, &s1, &e1);
        b->selection(0, &s2, &e2);
        QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
        QCOMPARE(a->text(0, a->characterCount()), b->text(0, b->characterCount()));
        for (int offset = 0; offset < int(text.size()); ++offset) {
            QCOMPARE(a->textAtOffset(offset, QAccessible::CharBoundary, &s1, &e1),
                     b->textAtOffset(offset, QAccessible::CharBoundary, &s2, &e2));
            QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
        }
        // Qt's own answer for words never returns at the end of the text;
        // the field's answers every offset, -2 standing for the caret's.
        QStringList answered;
        for (int offset = -2; offset <= int(text.size()) + 1; ++offset) {
            answered << a->textAtOffset(offset, QAccessible::WordBoundary, &s1, &e1) + "|" +
                            a->textBeforeOffset(offset, QAccessible::WordBoundary, &s1, &e1) + "|" +
                            a->textAfterOffset(offset, QAccessible::WordBoundary, &s1, &e1);
        }
        QCOMPARE(answered, words);
        QCOMPARE(a->textAtOffset(0, QAccessible::LineBoundary, &s1, &e1), text);
        if (text == "？ 12 ab") {
            QCOMPARE(a->textAtOffset(3, QAccessible::WordBoundary, &s1, &e1), QString("12 "));
            QCOMPARE(std::pair(s1, e1), std::pair(2, 5));
            QCOMPARE(a->textAfterOffset(3, QAccessible::WordBoundary, &s1, &e1), QString("ab"));
            QCOMPARE(a->textBeforeOffset(3, QAccessible::WordBoundary, &s1, &e1), QString("？ "));
        }
        // Where a character is drawn: near where Qt's own interface says.
        for (int offset = 0; offset < int(text.size()); ++offset) {
            const QRect mine = a->characterRect(offset).translated(-field->mapToGlobal(QPoint(0, 0)));
            const QRect theirs = b->characterRect(offset).translated(-plain.mapToGlobal(QPoint(0, 0)));
            QVERIFY2(std::abs(mine.center().x() - theirs.center().x()) <= 3,
                     qPrintable(QString("%1: %2 against %3").arg(offset).arg(mine.center().x()).arg(theirs.center().x())));
            QCOMPARE(a->offsetAtPoint(a->characterRect(offset).center()), b->offsetAtPoint(b->characterRect(offset).center()));
        }
    }
};

QTEST_MAIN(AssistiveTest)
#include "assistive_test.moc"
