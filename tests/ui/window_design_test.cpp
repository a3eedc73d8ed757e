// Every window as built against its design, typed by hand into
// window_design.json from the design's tables: each control's kind, frame,
// text, place and size, tab order, tooltip, font, colours and entry
// behaviour, and nothing built that the design does not have. A failure
// names the window, the control and the property.

#include <QAccessible>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <cmath>

#include "ui/look.h"
#include "ui/picture_box.h"
#include "ui/window_set.h"
#include "ui_test_support.h"

using namespace elcalc::ui;

namespace {

// The design, as typed from its tables.
struct Design {
    // Window rows in the order the design file lists them; initTestCase compares that order with
    // kWindows, and windows_data turns each row into one test row.
    QList<QJsonObject> windows;
    // Control rows of every window in one list; each row names its window under "window", and
    // TheDesign has already checked that it has every required key and no unknown one.
    QList<QJsonObject> controls;

    // Keeps file order and matches the window name exactly; a window with no rows gives an empty
    // list, so every loop over it simply does nothing.
    QList<QJsonObject> ControlsOf(const QString& window) const {
        QList<QJsonObject> rows;
        for (const QJsonObject& row : controls) {
            if (row["window"].toString() == window) rows << row;
        }
        return rows;
    }
};

// Loads and checks the design on the first call only and returns the same object to every later
// caller. A broken design ends the whole run with qFatal rather than failing one test.
const Design& TheDesign() {
    static const Design design = [] {
        // ELCALC_WINDOW_DESIGN is a path the build has to define; a file that cannot be opened
        // stops the run here.
        QFile file(QStringLiteral(ELCALC_WINDOW_DESIGN));
        if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", ELCALC_WINDOW_DESIGN);
        QJsonParseError error;
        // On a parse error object() yields an empty object, so it is the error check below that
        // decides whether to stop, not the root's contents.
        const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
        if (error.error != QJsonParseError::NoError) {
            qFatal("%s: %s at %d", ELCALC_WINDOW_DESIGN, qPrintable(error.errorString()), error.offset);
        }
        Design d;
        // A missing "windows" array gives an empty list, which initTestCase then reports as a
        // mismatch with kWindows.
        for (const QJsonValue& w : root["windows"].toArray()) d.windows << w.toObject();
        // Every control row must carry all twelve keys, even where the value is empty: an empty
        // "font", "colour" or "ground" means the default, so a missing key is taken as a typing
        // slip and not as a default.
        const QStringList required{"window", "name", "kind", "in",   "text",   "twips", "tab",
                                   "tooltip", "font", "colour", "ground", "entry"};
        // Keys a row may carry or leave out: "beneath" names the control that must lie above this
        // one, "bitmap" gives a picture's width and height, and "wraps" asks a label with blanks
        // to word-wrap.
        const QStringList optional{"beneath", "bitmap", "wraps"};
        for (const QJsonValue& c : root["controls"].toArray()) {
            const QJsonObject row = c.toObject();
            for (const QString& key : required) {
                if (!row.contains(key)) qFatal("design row %s lacks \"%s\"", qPrintable(row["name"].toString()), qPrintable(key));
            }
            // Refusing unknown keys catches a misspelt key, which would otherwise be ignored and
            // let its check pass unseen.
            for (const QString& key : row.keys()) {
                if (!required.contains(key) && !optional.contains(key)) {
                    qFatal("design row %s has an unknown \"%s\"", qPrintable(row["name"].toString()), qPrintable(key));
                }
            }
            d.controls << row;
        }
        return d;
    }();
    return design;
}

// Twips to device-independent pixels as the program converts them: 15 twips
// to the pixel, to the nearest pixel.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Points to pixels at the 96 dots per inch the fonts are pinned at.
int FontPx(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

// A font set in pixels reports its pixel size; one set in points reports -1 there, so its point
// size is converted at 96 dpi instead: 9 pt gives 12 px and 10.5 pt gives 14 px.
int PixelsOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : FontPx(font.pointSizeF());
}

// Gives the English ordinal used in tab-order failures. The tens are checked first because 11, 12
// and 13 take "th" although they end in 1, 2 and 3: 21 gives "21st", while 112 gives "112th".
QString Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                         : n % 10 == 1              ? "st"
                         : n % 10 == 2              ? "nd"
                         : n % 10 == 3              ? "rd"
                                                    : "th";
    return QString::number(n) + suffix;
}

// Names a widget by the design's kinds, so a failure can compare it with the row's "kind".
// PictureBox is found with dynamic_cast. A widget of none of these kinds is named by its class, so
// the message shows what was built instead.
QString KindOf(QWidget* w) {
    if (qobject_cast<QPushButton*>(w)) return "button";
    if (qobject_cast<QLineEdit*>(w)) return "text field";
    if (qobject_cast<QLabel*>(w)) return "label";
    if (qobject_cast<QGroupBox*>(w)) return "frame";
    if (dynamic_cast<PictureBox*>(w)) return "picture";
    return w->metaObject()->className();
}

// The caption or text a control shows, as plain text.
QString TextOf(QWidget* w) {
    // Every abstract button gives its caption here, not only push buttons.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* field = qobject_cast<QLineEdit*>(w)) return field->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // Only a label set explicitly to rich text is parsed, so its tags do not count as shown
        // text: "<b>R1</b>" compares as "R1". A label left at AutoText is compared as stored.
        if (label->textFormat() != Qt::RichText) return label->text();
        QTextDocument shown;
        shown.setHtml(label->text());
        return shown.toPlainText();
    }
    return {};
}

// The kinds the design expects to take keyboard focus. They decide the focus-policy check, which
// rows join the tab order, and which control should hold the focus when a window opens.
bool TakesFocus(const QString& kind) { return kind == "button" || kind == "text field" || kind == "picture"; }

// Family and pixel size, as in "<family> 12 px", for font failure messages.
QString Describe(const QFont& font) { return QString("%1 %2 px").arg(font.family()).arg(PixelsOf(font)); }

// A system colour of the design as the program shows it under the window's
// colour scheme. Qt has no inactive-border role; the window colour, which
// that border shows on the desktops the design was drawn on, stands in.
QColor SystemColour(const QString& name, const QPalette& scheme) {
    // Each design name maps to a role of the given palette, so the expected colour follows the
    // palette initTestCase set; only "blue" is a fixed colour.
    if (name == "tooltip background") return scheme.color(QPalette::ToolTipBase);
    if (name == "3-D light") return scheme.color(QPalette::Midlight);
    if (name == "inactive border") return scheme.color(QPalette::Window);
    if (name == "blue") return QColor(Qt::blue);
    // qFatal does not return, so an unknown name ends the run and no colour is returned after it.
    qFatal("no colour named %s in the design", qPrintable(name));
}

// Whether a typed "a" is refused with the filter's message; the field's
// text is put back afterwards.
struct Typed {
    // True when the text differs after typing; a refusing filter leaves it unchanged.
    bool changed;
    // Texts of the message boxes answered while typing, in the order they appeared.
    QStringList messages;
};

// The answerer lives only for this call. The refusal box is modal, so its own event loop runs the
// answerer's timer while Type is still inside sendEvent, and the box is answered and recorded
// before Type returns. setText puts the old text back, so later checks on the field start from the
// same contents.
Typed TypeALetter(QLineEdit* field) {
    const QString before = field->text();
    MessageBoxAnswerer answerer;
    Type(field, "a");
    // An empty field that stays empty counts as unchanged, the same as a refusal.
    Typed typed{field->text() != before, {}};
    for (const SeenMessage& m : answerer.seen) typed.messages << m.text;
    field->setText(before);
    return typed;
}

// The window names in the order the design file must list them; the data functions that take
// window names iterate over this list and not over the file.
const QStringList kWindows{"主窗口", "公式", "电阻计算", "三极管计算", "振荡频率", "电容相关"};

}  // namespace

// Checks the windows WindowSet builds against the design file, one data row per window or per
// field. Most tests gather every mismatch into one message before they fail, so a single run shows
// them all.
class WindowDesignTest : public QObject {
    Q_OBJECT

private slots:
    // As the program does before its first window: its style and fonts.
    void initTestCase() {
        // Done before any window opens, so every window built later takes this look and this
        // palette.
        SetUpLook(*qApp);
        // The style's standard palette replaces the one taken from the desktop, so the palette
        // colours that the checks expect do not follow the machine's colour scheme.
        QApplication::setPalette(QApplication::style()->standardPalette());
        QStringList designed;
        for (const QJsonObject& w : TheDesign().windows) designed << w["name"].toString();
        // A design that lists other windows, or the same ones in another order, stops here before
        // any per-window test runs.
        QCOMPARE(designed, kWindows);
    }

    // One row per design window, named after it and carrying that window's design object.
    void windows_data() {
        QTest::addColumn<QJsonObject>("design");
        for (const QJsonObject& w : TheDesign().windows) QTest::newRow(qPrintable(w["name"].toString())) << w;
    }

    // Caption, client size, place, ground, and the focus on opening: on the
    // first control in tab order that takes it.
    void windows() {
        QFETCH(QJsonObject, design);
        const QString name = design["name"].toString();
        // Each test builds its own WindowSet, so windows opened for one row carry no state into
        // the next.
        WindowSet set;
        QWidget* w = set.OpenWindow(name);
        QVERIFY2(w, qPrintable(name + ": does not open"));
        // Mismatches are collected rather than checked one by one, so a window with several wrong
        // properties reports them all in one failure.
        QStringList wrong;
        const auto expect = [&](const QString& property, bool same, const QString& expected, const QString& got) {
            if (!same) wrong << QString("%1: %2 expected %3, got %4").arg(name, property, expected, got);
        };
        const QString caption = design["caption"].toString();
        expect("caption", w->windowTitle() == caption, caption, w->windowTitle());
        const QJsonArray client = design["client"].toArray();
        // The client size in twips is converted as the program converts it: 4800 × 3600 twips
        // gives 320 × 240 px.
        const QSize size(Px(client[0].toInt()), Px(client[1].toInt()));
        const auto text = [](QSize s) { return QString("%1 × %2 px").arg(s.width()).arg(s.height()); };
        const QString twips = QString("%1 × %2 twips → ").arg(client[0].toInt()).arg(client[1].toInt());
        expect("client size", w->size() == size, twips + text(size), text(w->size()));
        // A minimum and a maximum both equal to the size mean the window cannot be resized.
        expect("minimum size", w->minimumSize() == size, twips + text(size), text(w->minimumSize()));
        expect("maximum size", w->maximumSize() == size, twips + text(size), text(w->maximumSize()));

        // Measured against the screen's available geometry; an offset within 3 px on each axis
        // counts as centred.
        const QPoint offset = w->geometry().center() - w->screen()->availableGeometry().center();
        const bool centred = std::abs(offset.x()) <= 3 && std::abs(offset.y()) <= 3;
        // Windows not marked "centred" are not checked for place at all.
        if (design["centred"].toBool()) {
            expect("place", centred, "centred on the screen", QString("%1,%2 px off").arg(offset.x()).arg(offset.y()));
        }

        // The ground, where no control lies: left of and above every control.
        const QString ground = design["ground"].toString();
        // An empty ground means the palette's Window colour. A named ground must differ from that
        // colour, as the next line checks, or the drawn comparison could pass without the named
        // colour ever being applied.
        const QColor expected = ground.isEmpty() ? w->palette().color(QPalette::Window)
                                                 : SystemColour(ground, w->palette());
        if (!ground.isEmpty()) QVERIFY(expected != w->palette().color(QPalette::Window));
        // Grabs the single pixel at (2, 2), which by the comment above lies where no control is
        // drawn.
        const QColor drawn = w->grab(QRect(2, 2, 1, 1)).toImage().pixelColor(0, 0);
        expect("ground", drawn.rgb() == expected.rgb(),
               QString("%1 (%2)").arg(expected.name(), ground.isEmpty() ? "the system's" : ground), drawn.name());

        // The expected first focus is the focus-taking row with the lowest "tab". Among equal tabs
        // the earlier row is kept, because only a strictly lower tab replaces it. With no such row
        // "none" is expected, which matches a window without a focus widget.
        QString first = "none";
        int lowest = INT_MAX;
        for (const QJsonObject& row : TheDesign().ControlsOf(name)) {
            if (TakesFocus(row["kind"].toString()) && row["tab"].toInt() < lowest) {
                lowest = row["tab"].toInt();
                first = row["name"].toString();
            }
        }
        // Read straight after opening, with no events processed, so this is the focus the window
        // sets while it opens.
        const QString focused = w->focusWidget() ? w->focusWidget()->objectName() : "none";
        expect("focus on opening", focused == first, first, focused);
        // The leading newline puts each mismatch on its own line in the test log.
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    // One row per window name; several other tests reuse this as their data function.
    void controls_data() {
        QTest::addColumn<QString>("window");
        for (const QString& w : kWindows) QTest::newRow(qPrintable(w)) << w;
    }

    // Each control against its row: kind, frame, text, geometry, tooltip,
    // focus, font, colours, wrapping, and for pictures the drawing's shape.
    void controls() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        QStringList wrong;
        for (const QJsonObject& row : TheDesign().ControlsOf(window)) {
            const QString name = row["name"].toString();
            const auto fail = [&](const QString& property, const QString& what) {
                wrong << QString("%1/%2: %3 %4").arg(window, name, property, what);
            };
            const auto expect = [&](const QString& property, const QString& expected, const QString& got) {
                if (expected != got) fail(property, QString("expected \"%1\", got \"%2\"").arg(expected, got));
            };
            // findChildren searches the whole tree, so controls inside frames are found too. A
            // name found twice or not at all is reported, and the rest of that row's checks are
            // skipped.
            const QList<QWidget*> found = w->findChildren<QWidget*>(name);
            if (found.size() != 1) {
                fail("control", QString("expected once, found %1 times").arg(found.size()));
                continue;
            }
            QWidget* control = found.front();
            const QString kind = row["kind"].toString();
            expect("kind", kind, KindOf(control));
            const QString in = row["in"].toString();
            // A control placed directly in the window is expected as "window"; any other control's
            // parent is named by its object name.
            expect("frame", in, control->parentWidget() == w ? "window" : control->parentWidget()->objectName());
            // Pictures are not compared by text; their "text" only names the drawing in a failure.
            if (kind != "picture") expect("text", row["text"].toString(), TextOf(control));
            expect("tooltip", row["tooltip"].toString(), control->toolTip());

            const QJsonArray twips = row["twips"].toArray();
            // Position is relative to the parent widget, so a control inside a frame is measured
            // from the frame's corner.
            const int at[] = {control->x(), control->y(), control->width(), control->height()};
            const char* axis[] = {"x", "y", "width", "height"};
            for (int i = 0; i < 4; ++i) {
                const int t = twips[i].toInt();
                // Each value is converted on its own and rounded: 1222 twips gives 81.47, so 81
                // px, while 1223 gives 81.53, so 82 px.
                if (Px(t) != at[i]) {
                    fail("geometry", QString("%1 %2 twips → expected %3 px, got %4 px").arg(axis[i]).arg(t).arg(Px(t)).arg(at[i]));
                }
            }

            // Frames and labels take no focus; buttons, fields and pictures do.
            if ((control->focusPolicy() != Qt::NoFocus) != TakesFocus(kind)) {
                // Any policy other than NoFocus counts as taking the focus, click-only focus
                // included.
                fail("focus", TakesFocus(kind) ? "expected to take the focus, takes none" : "expected to take no focus, takes it");
            }

            const QString font = row["font"].toString();
            if (font.isEmpty()) {
                // An empty "font" means the window's default: only the family and the pixel size
                // are compared, not weight or style.
                if (control->font().family() != w->font().family() || PixelsOf(control->font()) != PixelsOf(w->font())) {
                    fail("font", QString("expected the window's default, %1, got %2").arg(Describe(w->font()), Describe(control->font())));
                }
            } else {
                // A design font is written as family, then a blank, then points: "<family> 10.5"
                // asks for that family at 14 px.
                const QString family = font.section(' ', 0, 0);
                const double points = font.section(' ', 1, 1).toDouble();
                expect("font family", family, control->font().family());
                if (PixelsOf(control->font()) != FontPx(points)) {
                    fail("font size", QString("%1 pt → expected %2 px, got %3 px").arg(points).arg(FontPx(points)).arg(PixelsOf(control->font())));
                }
            }

            // Colours: those the design fixes, and the system's default for
            // the kind of control everywhere else.
            const bool field = kind == "text field";
            const QPalette& scheme = w->palette();
            // A field draws its text in the Text role; every other kind draws in WindowText.
            const QPalette::ColorRole textRole = field ? QPalette::Text : QPalette::WindowText;
            const QString colour = row["colour"].toString();
            const QColor text = colour.isEmpty() ? scheme.color(textRole) : SystemColour(colour, scheme);
            const QColor shownText = control->palette().color(textRole);
            // Buttons and pictures are left out of the text-colour check.
            if (kind != "button" && kind != "picture" && shownText != text) {
                fail("text colour", QString("expected %1 (%2), got %3")
                                        .arg(text.name(), colour.isEmpty() ? "the system's" : colour, shownText.name()));
            }
            const QString ground = row["ground"].toString();
            // Only labels and fields are grabbed for their ground, and only those that lie beneath
            // no other control, since a covered control's drawn pixels would show its cover.
            if ((kind == "label" || field) && !row.contains("beneath")) {
                // A named ground comes first; without one, a field expects Base and a label
                // expects Window.
                const QColor expected = !ground.isEmpty() ? SystemColour(ground, scheme)
                                        : field           ? scheme.color(QPalette::Base)
                                                          : scheme.color(QPalette::Window);
                // GroundIn takes the most frequent colour of the grab, so text and border pixels,
                // being fewer, do not decide it.
                const QColor drawn = GroundIn(AsDrawn(control));
                if (drawn.rgb() != expected.rgb()) {
                    fail("ground", QString("expected %1 (%2), got %3")
                                       .arg(expected.name(), ground.isEmpty() ? "the system's" : ground, drawn.name()));
                }
            }

            // Checked only for labels marked to wrap whose text holds a blank; a single word has
            // nowhere to break.
            if (row["wraps"].toBool() && row["text"].toString().contains(' ')) {
                auto* label = qobject_cast<QLabel*>(control);
                if (label && !label->wordWrap()) fail("wrapping", "expected to wrap at blanks, does not wrap");
            }

            if (row.contains("beneath")) {
                QWidget* cover = Control(w, row["beneath"].toString());
                // children() follows the stacking order, so a higher index lies above; the control
                // must come before its cover.
                const QObjectList stack = control->parentWidget()->children();  // bottom to top
                // A cover that is missing, or that is not a sibling, gives -1 or fails the index
                // test, and both count as a stacking failure.
                if (!cover || stack.indexOf(control) > stack.indexOf(cover)) {
                    fail("stacking", QString("expected beneath %1, lies above it").arg(row["beneath"].toString()));
                }
            }

            if (auto* picture = dynamic_cast<PictureBox*>(control)) {
                // The drawing has the proportions of the design's bitmap.
                const QJsonArray bitmap = row["bitmap"].toArray();
                // Only proportions are compared: the design's bitmap is fitted into 1000 × 1000
                // keeping its aspect ratio, so a 200 × 100 bitmap expects 1000 × 500. The size the
                // icon gives when asked for at most 1000 × 1000 must match within 2 px on each
                // axis.
                const QSize design(bitmap[0].toInt(), bitmap[1].toInt());
                const QSize drawing = QIcon(picture->Resource()).actualSize(QSize(1000, 1000));
                const QSize expected = design.scaled(1000, 1000, Qt::KeepAspectRatio);
                if (std::abs(drawing.width() - expected.width()) > 2 || std::abs(drawing.height() - expected.height()) > 2) {
                    fail("drawing", QString("of %1 expected the proportions of %2 × %3, got %4 × %5")
                                        .arg(row["text"].toString())
                                        .arg(design.width()).arg(design.height())
                                        .arg(drawing.width()).arg(drawing.height()));
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n')));
    }

    // Same rows as controls: one per window.
    void nothingBuiltBeyondTheDesign_data() { controls_data(); }

    // Every control in the window and in its frames has a row of its own.
    void nothingBuiltBeyondTheDesign() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        QStringList designed;
        for (const QJsonObject& row : TheDesign().ControlsOf(window)) designed << row["name"].toString();
        // The window and every frame in it, at any depth, are searched for direct children only,
        // so widgets that a control builds inside itself are not counted.
        QList<QWidget*> holders{w};
        for (QGroupBox* frame : w->findChildren<QGroupBox*>()) holders << frame;
        QStringList extra;
        for (QWidget* holder : holders) {
            for (QWidget* control : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Top-level widgets are skipped. A designed name passes in any holder, not only
                // the frame its row names; that frame is checked by controls.
                if (control->isWindow() || designed.contains(control->objectName())) continue;
                extra << QString("%1/%2: a %3 in %4 that the design does not have")
                             .arg(window, control->objectName().isEmpty() ? "(unnamed)" : control->objectName(),
                                  KindOf(control), holder == w ? "the window" : holder->objectName());
            }
        }
        QVERIFY2(extra.isEmpty(), qPrintable("\n" + extra.join('\n')));
    }

    // Same rows as controls: one per window.
    void tabOrder_data() { controls_data(); }

    // Tab walks the controls that take the focus in the order of their tab
    // indices, from the one focused on opening round to it again.
    void tabOrder() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        // Pairs of tab index and name sort by index, and by name where indices are equal.
        std::vector<std::pair<int, QString>> designed;
        for (const QJsonObject& row : TheDesign().ControlsOf(window)) {
            if (TakesFocus(row["kind"].toString())) designed.emplace_back(row["tab"].toInt(), row["name"].toString());
        }
        // A window with no focus-taking control has no chain to check.
        if (designed.empty()) return;
        std::sort(designed.begin(), designed.end());

        QStringList chain;
        // The walk starts at the control focused on opening, or at the window if none has focus,
        // and follows the circular focus chain.
        QWidget* start = w->focusWidget() ? w->focusWidget() : w;
        QWidget* at = start;
        do {
            // Only controls that accept Tab focus and are visible within the window join the
            // chain; the window itself is left out.
            if ((at->focusPolicy() & Qt::TabFocus) && at != w && at->isVisibleTo(w)) chain << at->objectName();
            at = at->nextInFocusChain();
        } while (at != start && chain.size() <= static_cast<int>(designed.size()));

        QStringList wrong;
        for (std::size_t i = 0; i < designed.size(); ++i) {
            const auto& [tab, name] = designed[i];
            // Position i in the sorted design must be position i in the walked chain. If the third
            // designed control is found fifth, the message reads "expected 3rd … got 5th"; a
            // control missing from the chain reads "none".
            const qsizetype got = chain.indexOf(name);
            if (got != static_cast<qsizetype>(i)) {
                wrong << QString("%1/%2: tab order: tab index %3 → expected %4 in the tab chain, got %5")
                             .arg(window, name)
                             .arg(tab)
                             .arg(Ordinal(static_cast<int>(i) + 1))
                             .arg(got < 0 ? "none" : Ordinal(static_cast<int>(got) + 1));
            }
        }
        // The walked chain is appended so the failure shows the actual order.
        QVERIFY2(wrong.isEmpty(), qPrintable("\n" + wrong.join('\n') + "\nchain: " + chain.join(", ")));
    }

    // Only text-field rows become data rows, named window/field and carrying the whole row, so
    // that the test can read the field's "entry" list.
    void entryBehaviour_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QJsonObject>("row");
        for (const QString& w : kWindows) {
            for (const QJsonObject& row : TheDesign().ControlsOf(w)) {
                if (row["kind"].toString() == "text field") {
                    QTest::newRow(qPrintable(w + "/" + row["name"].toString())) << w << row;
                }
            }
        }
    }

    // What typing and focus do in each field: the filter refuses a letter
    // with its message, select-all on focus selects the whole text when Tab
    // brings the focus, a read-only field keeps its text without a word.
    void entryBehaviour() {
        QFETCH(QString, window);
        QFETCH(QJsonObject, row);
        const QString name = row["name"].toString();
        QStringList behaviours;
        // A field whose "entry" list is empty is expected to be editable, with no filter and no
        // select-all.
        for (const QJsonValue& b : row["entry"].toArray()) behaviours << b.toString();
        const bool filter = behaviours.contains("filter");
        const bool selectAll = behaviours.contains("select all on focus");
        const bool readOnly = behaviours.contains("read-only");

        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        // Made active as OpenActive does, so focus changes reach the field as they would on a
        // desktop.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit* field = Field(w, name);
        QVERIFY2(field, qPrintable(QString("%1/%2: no such text field").arg(window, name)));
        const QString where = window + "/" + name + ": ";

        QVERIFY2(field->isReadOnly() == readOnly,
                 qPrintable(where + (readOnly ? "read-only expected, is editable" : "editable expected, is read-only")));

        // Focus comes with TabFocusReason, the case in which select-all is expected. processEvents
        // lets events posted by the focus change run before the selection is read.
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY2(field->hasFocus(), qPrintable(where + "takes no focus"));
        // An empty field never counts as all selected, so an empty field can only pass when no
        // select-all is designed.
        const bool allSelected = !field->text().isEmpty() && field->selectedText() == field->text();
        QVERIFY2(allSelected == selectAll,
                 qPrintable(where + (selectAll ? "select all on focus expected, selected \"" + field->selectedText() + "\""
                                               : "no selection on focus expected, selected \"" + field->selectedText() + "\"")));

        // Moves the cursor to the end without selecting, so that the typed "a" is added after the
        // text instead of replacing a selection that select-all left.
        field->end(false);
        const Typed typed = TypeALetter(field);
        // The one message a filter must show when it refuses the letter.
        const QStringList refusal{"请输入有效数字"};
        if (filter) {
            QVERIFY2(!typed.changed && typed.messages == refusal,
                     qPrintable(where + "filter expected: \"a\" refused with \"请输入有效数字\", got " +
                                (typed.changed ? "it typed" : "it refused") + " with messages [" +
                                typed.messages.join(", ") + "]"));
        } else {
            // Without a filter, an editable field must take the letter and a read-only one must
            // ignore it, neither with a message.
            QVERIFY2(typed.changed == !readOnly && typed.messages.isEmpty(),
                     qPrintable(where + "no filter expected: \"a\" " + (readOnly ? "ignored" : "typed") +
                                " without a message, got " + (typed.changed ? "it typed" : "it refused") +
                                " with messages [" + typed.messages.join(", ") + "]"));
        }
    }

    // Takes eleven tab stops from the control focused on opening and compares them with an exact
    // order. The inner loop skips any widget without Tab focus; unlike tabOrder, visibility is not
    // checked.
    void resonanceTabOrder() {
        WindowSet set;
        QWidget* w = set.OpenWindow("振荡频率");
        QStringList chain;
        QWidget* at = w->focusWidget();
        for (int i = 0; i < 11; ++i, at = at->nextInFocusChain()) {
            while (!(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
            chain << at->objectName();
        }
        QCOMPARE(chain, (QStringList{"Command1", "C", "F", "Command2", "L", "uF", "R", "Hz", "H", "Command3",
                                     "Command4"}));
    }

    // children() is in stacking order, bottom first, so each picture's higher index means it lies
    // above the frame it overlaps.
    void picturesLieAboveTheFramesTheyOverlap() {
        WindowSet set;
        QWidget* w = set.OpenWindow("电阻计算");
        const QObjectList stack = w->children();  // bottom to top
        QVERIFY(stack.indexOf(Control(w, "Picture1(0)")) > stack.indexOf(Control(w, "分压计算")));
        QVERIFY(stack.indexOf(Control(w, "Picture1(1)")) > stack.indexOf(Control(w, "Frame1")));
    }

    // Two rows, each pairing a label with the output field that covers it.
    void holdersLieHiddenBeneathTheOutputFields_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("field");
        QTest::newRow("LC") << "Label1(0)" << "F";
        QTest::newRow("RLC") << "Label1(13)" << "Hz";
    }

    // Same parent, same top-left corner, same width, smaller height and a lower stacking place
    // together mean that the field hides the label completely.
    void holdersLieHiddenBeneathTheOutputFields() {
        QFETCH(QString, holder);
        QFETCH(QString, field);
        WindowSet set;
        QWidget* w = set.OpenWindow("振荡频率");
        QWidget* label = Control<QLabel>(w, holder);
        QWidget* output = Field(w, field);
        QCOMPARE(label->parentWidget(), output->parentWidget());
        QCOMPARE(label->geometry().topLeft(), output->geometry().topLeft());
        QCOMPARE(label->width(), output->width());
        QVERIFY(label->height() < output->height());
        const QObjectList stack = output->parentWidget()->children();
        QVERIFY(stack.indexOf(label) < stack.indexOf(output));
    }

    void everyFieldHasASpokenName_data() { controls_data(); }

    // Every field must give a non-empty accessible name, and the failure names the field; every
    // push button's accessible name must equal its caption.
    void everyFieldHasASpokenName() {
        QFETCH(QString, window);
        WindowSet set;
        QWidget* w = set.OpenWindow(window);
        for (QLineEdit* field : w->findChildren<QLineEdit*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(field->objectName()));
        }
        for (QPushButton* button : w->findChildren<QPushButton*>()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(a->text(QAccessible::Name), button->text());
        }
    }

    // Exact accessible names, quantity and unit included, for three fields in two windows opened
    // from one WindowSet.
    void spokenNamesGiveQuantityAndUnit() {
        WindowSet set;
        QWidget* resistor = set.OpenWindow("电阻计算");
        QCOMPARE(Field(resistor, "Vin")->accessibleName(), QString("输入电压Vin（V）"));
        QCOMPARE(Field(resistor, "Text1")->accessibleName(), QString("电阻R1（KΩ）"));
        QWidget* capacitor = set.OpenWindow("电容相关");
        QCOMPARE(Field(capacitor, "F")->accessibleName(), QString("频率（KHz）"));
    }
};

// Creates the QApplication the widgets need and runs each private slot in turn, with each _data
// slot supplying rows to its test.
QTEST_MAIN(WindowDesignTest)
#include "window_design_test.moc"
