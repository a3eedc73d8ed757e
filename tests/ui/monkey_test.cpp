// Drives thousands of random user events across all windows from a fixed
// seed, answering every message box, and checks after each one that nothing
// a person could do corrupts a field, duplicates a window or ends the
// program at the wrong time, and that every standard-value offer beside a
// field describes the texts as they stand. ELCALC_MONKEY_EVENTS and ELCALC_MONKEY_SEED
// override the count and the seed.

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <map>
#include <random>

#include "calc/catalog.h"
#include "calc/account.h"
#include "numeric/value_text.h"
#include "ui/design.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using elcalc::ui::WindowSet;

namespace {

const QStringList kWindows{"主窗口", "公式", "电阻计算", "三极管计算", "振荡频率", "电容相关"};
const QStringList kFiltered{"R1", "R2", "R并", "Vin", "Text1", "Text2", "Vout", "Icmax", "Ib", "H", "C", "L", "uF", "R"};
// What a person might type, paste or commit: digits, points, signs, letters,
// blanks, full-width forms, Enter, and the control characters of copy/paste.
const QStringList kPieces{"0", "1", "5", "9", ".", ".", "-", "+", ",", "e", "E", "a", " ", "？", "１", "。",
                          "\r", "\x03", "\x16", "\x18", "\b", "\t", "1e400", "1,234.50", "0.001", "99999999"};

// The offscreen platform says, for every menu the monkey opens, that it cannot
// grab the keyboard or raise a window; so many words would drown the report.
QtMessageHandler defaultHandler = nullptr;

void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith("This plugin does not support")) return;
    defaultHandler(type, context, message);
}

int EnvOr(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// A number as the display patterns write it into a filtered field: digits
// and at most one point, with a "," only where they group the integer part,
// after a first group of one to three digits not starting with "0" and
// before exactly three digits.
bool InDisplayShape(const QString& text) {
    static const QRegularExpression shape(R"(^(?:[0-9]*|[1-9][0-9]{0,2}(?:,[0-9]{3})+)(?:\.[0-9]*)?$)");
    return shape.match(text).hasMatch();
}

bool IsFiltered(const QLineEdit* field) {
    return kFiltered.contains(field->objectName()) && field->window()->objectName() != u"电容相关";
}

bool TypedCharacter(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

// A filtered field holds only what could have been typed into it, digits and
// at most one point, or the text the program last wrote there with digits
// and points typed into it: a "," or any other character comes from the
// program's own text, never from the user.
bool CouldHaveBeenTypedOrWritten(const QString& text, const QString& written) {
    if (text.count(u'.') > 1) return false;
    qsizetype matched = 0;
    for (const QChar c : text) {
        if (matched < written.size() && c == written[matched]) {
            ++matched;
        } else if (!TypedCharacter(c)) {
            return false;
        }
    }
    return matched == written.size() || std::all_of(text.begin(), text.end(), TypedCharacter);
}

bool IsNumberText(const QString& text) {
    return !text.isEmpty() && !text.contains("inf", Qt::CaseInsensitive) &&
           !text.contains("nan", Qt::CaseInsensitive) && std::isfinite(elcalc::ValueOf(text.toStdString()));
}

// What a field's standard-value offer would say of the window's texts as they
// stand now: the offer of the calculation that writes the field, run again
// on the texts it reads, when it writes the text the field holds.
QString OfferNow(QWidget* window, const QString& field) {
    const auto textOf = [window](elcalc::FieldName name) {
        QLineEdit* edit = Field(window, elcalc::ui::ObjectNameOf(name));
        return edit ? edit->text().toStdString() : std::string();
    };
    for (const elcalc::Calculation& calculation : elcalc::Calculations()) {
        for (const elcalc::FieldName offered : elcalc::StandardValueFields(calculation.name)) {
            if (elcalc::ui::ObjectNameOf(offered) != field) continue;
            std::vector<std::string> texts;
            for (const elcalc::FieldName read : calculation.reads) texts.push_back(textOf(read));
            const std::vector<std::string_view> views(texts.begin(), texts.end());
            const elcalc::CalcOutcome outcome = calculation.run(views);
            const auto writes = [&](const elcalc::CalcEffect& effect) {
                const auto* set = std::get_if<elcalc::SetFieldText>(&effect);
                return set && set->field == offered && set->text == textOf(offered);
            };
            if (std::none_of(outcome.begin(), outcome.end(), writes)) continue;
            for (const elcalc::ResultAccount& account : elcalc::AccountsOf(calculation.name, textOf, outcome)) {
                if (account.field == offered && account.standard) return QString::fromStdString(account.standard->text);
            }
            return {};
        }
    }
    return {};
}

class Monkey {
public:
    Monkey(WindowSet& set, unsigned seed) : set_(set), random_(seed) {}

    // One random user action; returns what it did, for the failure message.
    QString Step() {
        const QStringList open = set_.OpenWindows();
        QWidget* window = set_.Window(open[Pick(open.size())]);
        const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
        const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
        const int action = Pick(100);

        if (action < 30 && !fields.isEmpty()) {
            QLineEdit* field = fields[Pick(fields.size())];
            const QString piece = kPieces[Pick(kPieces.size())];
            Type(field, piece);
            return "typed " + Printable(piece) + " into " + field->objectName();
        }
        if (action < 35 && !fields.isEmpty()) {
            QLineEdit* field = fields[Pick(fields.size())];
            const QString pasted = FillClipboard();
            const QKeySequence binding = PickPasteBinding();
            PressKey(field, binding[0]);
            return "pressed " + binding.toString() + " with " + Printable(pasted) + " into " + field->objectName();
        }
        if (action < 40 && !fields.isEmpty()) {
            QLineEdit* field = fields[Pick(fields.size())];
            const QString pasted = FillClipboard();
            PasteThroughContextMenu(field);
            return "pasted " + Printable(pasted) + " into " + field->objectName();
        }
        if (action < 42 && !fields.isEmpty()) {
            QLineEdit* field = fields[Pick(fields.size())];
            return ChooseStandardValue(field);
        }
        if (action < 45 && !fields.isEmpty()) {
            QLineEdit* field = fields[Pick(fields.size())];
            QInputMethodEvent commit;
            const QString committed = kPieces[Pick(kPieces.size())] + kPieces[Pick(kPieces.size())];
            commit.setCommitString(committed);
            QCoreApplication::sendEvent(field, &commit);
            return "committed " + Printable(committed) + " into " + field->objectName();
        }
        if (action < 52 && !fields.isEmpty()) {
            QLineEdit* field = fields[Pick(fields.size())];
            field->setFocus(Pick(2) ? Qt::TabFocusReason : Qt::MouseFocusReason);
            if (Pick(2)) field->selectAll();
            return "focused " + field->objectName();
        }
        if (action < 55) {
            if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Tab);
            return "pressed Tab";
        }
        if (action < 60 && window->windowHandle()) {
            return PostBurst(window, fields);
        }
        if (action < 97 && !buttons.isEmpty()) {
            QAbstractButton* button = buttons[Pick(buttons.size())];
            const QString what = "clicked " + button->text() + " in " + window->objectName();
            ClickAndCheckWrites(window, button);
            return what;
        }
        window->close();
        return "closed " + window->objectName();
    }

    // The text the program last wrote into the field, "" for none.
    QString WrittenInto(const QLineEdit* field) const {
        const auto found = written_.find(field);
        return found == written_.end() ? QString() : found->second;
    }

    QString failure;

private:
    void NoteWritten(QLineEdit* field) {
        if (!written_.contains(field)) {
            QObject::connect(field, &QObject::destroyed, &context_, [this, field] { written_.erase(field); });
        }
        written_[field] = field->text();
    }

    int Pick(qsizetype n) { return static_cast<int>(std::uniform_int_distribution<qsizetype>(0, n - 1)(random_)); }

    // Puts a random pair of pieces on the clipboard and the X11 selection.
    QString FillClipboard() {
        const QString text = kPieces[Pick(kPieces.size())] + kPieces[Pick(kPieces.size())];
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(text);
        if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
        return text;
    }

    QKeySequence PickPasteBinding() {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::Paste);
        return bindings[Pick(bindings.size())];
    }

    // Posts a burst of keys, paste bindings and clicks on fields to the
    // window in one batch, as a fast typist or an automation tool sends
    // them, and lets the window take them from the queue in one go.
    QString PostBurst(QWidget* window, const QList<QLineEdit*>& fields) {
        QWindow* handle = window->windowHandle();
        const QString pasted = FillClipboard();
        QStringList did;
        const auto postKey = [handle](QKeyCombination key, const QString& text) {
            QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text));
            QCoreApplication::postEvent(handle,
                                        new QKeyEvent(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text));
        };
        for (int n = 2 + Pick(5); n > 0; --n) {
            switch (Pick(fields.isEmpty() ? 3 : 4)) {
            case 0:
                postKey(QKeyCombination(Qt::Key_Tab), "\t");
                did << "Tab";
                break;
            case 1: {
                const QString piece = kPieces[Pick(kPieces.size())];
                for (const QChar c : piece) postKey(QKeyCombination(Qt::Key_unknown), QString(c));
                did << Printable(piece);
                break;
            }
            case 2: {
                const QKeySequence binding = PickPasteBinding();
                postKey(binding[0], TextOfKey(binding[0]));
                did << binding.toString();
                break;
            }
            default: {
                QLineEdit* field = fields[Pick(fields.size())];
                const QPointF at = field->mapTo(window, QPoint(4, field->height() / 2));
                const QPointF global = window->mapToGlobal(at.toPoint());
                QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                                    Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
                did << "click on " + field->objectName();
                break;
            }
            }
        }
        QCoreApplication::processEvents();
        return "posted " + did.join(' ') + " with " + Printable(pasted) + " to paste, to " + window->objectName();
    }

    // Picks a value from the field's 标准值 submenu, when it has one.
    QString ChooseStandardValue(QLineEdit* field) {
        QString chosen;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions()) {
                if (!action->menu() || action->text() != u"标准值") continue;
                const QList<QAction*> values = action->menu()->actions();
                QAction* value = values[Pick(values.size())];
                chosen = value->text();
                value->trigger();
                NoteWritten(field);
            }
            if (menu->isVisible()) menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(field, &event);
        return (chosen.isEmpty() ? "opened the context menu of " : "chose \"" + chosen + "\" for ") +
               field->objectName();
    }

    static QString Printable(const QString& text) {
        QString out;
        for (const QChar c : text) out += c.unicode() < 32 ? QString("\\x%1").arg(c.unicode(), 2, 16, QChar('0')) : c;
        return '"' + out + '"';
    }

    // A calculation button may change its output field and a holder; what it
    // writes there is always a number, and in a filtered field one in the
    // display patterns' shape.
    void ClickAndCheckWrites(QWidget* window, QAbstractButton* button) {
        QPointer<QWidget> guard(window);
        QMap<QString, QString> before;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) before[field->objectName()] = field->text();
        for (QLabel* label : window->findChildren<QLabel*>()) before[label->objectName()] = label->text();
        button->click();
        if (!guard || set_.Window(window->objectName()) != window) return;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (field->text() == before[field->objectName()]) continue;
            NoteWritten(field);
            if (!IsNumberText(field->text()) || (IsFiltered(field) && !InDisplayShape(field->text()))) {
                failure = field->objectName() + " was written \"" + field->text() + '"';
            }
        }
        for (const QString holder : {"Label1(0)", "Label1(13)"}) {
            auto* label = window->objectName() == u"振荡频率" ? Control<QLabel>(window, holder) : nullptr;
            if (label && label->text() != before[holder] && !IsNumberText(label->text())) {
                failure = holder + " was given \"" + label->text() + '"';
            }
        }
    }

    WindowSet& set_;
    std::mt19937 random_;
    std::map<const QLineEdit*, QString> written_;
    QObject context_;  // of the connections that forget a destroyed field
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomEventsBreakNothing() {
        const int events = EnvOr("ELCALC_MONKEY_EVENTS", 20000);
        const unsigned seed = static_cast<unsigned>(EnvOr("ELCALC_MONKEY_SEED", 20261213));
        qInfo("monkey: %d events from seed %u", events, seed);
        defaultHandler = qInstallMessageHandler(QuietOffscreenNotices);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(defaultHandler); });

        WindowSet set;
        QSignalSpy programEnded(&set, &WindowSet::programEnded);
        MessageBoxAnswerer answerer;
        Monkey monkey(set, seed);
        set.OpenWindow("主窗口");
        int runs = 1;
        int ends = 0;

        for (int step = 0; step < events; ++step) {
            const QString did = monkey.Step();
            DestroyClosedWindows();
            const QString where = QString("step %1 (%2)").arg(step).arg(did);
            QVERIFY2(monkey.failure.isEmpty(), qPrintable(where + ": " + monkey.failure));

            const QStringList open = set.OpenWindows();
            // The program ends exactly when an action leaves no window open.
            QCOMPARE(programEnded.count(), ends + (open.isEmpty() ? 1 : 0));
            if (open.isEmpty()) {
                ++ends;
                set.OpenWindow("主窗口");
                ++runs;
                continue;
            }
            for (const QString& name : kWindows) {
                int shown = 0;
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->objectName() == name && w->isVisible()) ++shown;
                }
                QVERIFY2(shown == (open.contains(name) ? 1 : 0), qPrintable(where + ": " + name));
            }
            for (const QString& name : open) {
                for (QLineEdit* field : set.Window(name)->findChildren<QLineEdit*>()) {
                    // The offer stands in the description and ends the tooltip,
                    // after the whole text of a result too wide for its field.
                    const QString described = field->accessibleDescription();
                    const QString offer = described.mid(std::max<qsizetype>(0, described.indexOf(u"标准值：")));
                    const bool tipOffers = field->toolTip().contains(u"标准值：");
                    if (described.contains(u"标准值：") || tipOffers) {
                        QVERIFY2(offer == OfferNow(set.Window(name), field->objectName()) &&
                                     (field->toolTip() == offer || field->toolTip().endsWith(u'\n' + offer)),
                                 qPrintable(where + ": " + field->objectName() + " offers a stale \"" +
                                            field->toolTip() + "\" beside \"" + field->text() + '"'));
                    }
                    if (IsFiltered(field)) {
                        QVERIFY2(CouldHaveBeenTypedOrWritten(field->text(), monkey.WrittenInto(field)),
                                 qPrintable(where + ": " + field->objectName() + " holds \"" + field->text() + '"'));
                    }
                }
            }
        }
        qInfo("monkey: %d events, %d program runs, %d message boxes answered", events, runs,
              static_cast<int>(answerer.seen.size()));
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
