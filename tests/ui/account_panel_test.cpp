#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "ui/account_panel.h"
#include "ui_test_support.h"

using elcalc::ui::AccountLine;
using elcalc::ui::AccountPanel;

namespace {

// The lines a divider's R1 might list: values read and told, a picture, one
// line far wider than any screen, single values and a pair that can be
// chosen, and networks that are only read.
constexpr int kPlainRow = 1;
constexpr int kChoosableRow = 2;
constexpr int kPictureRow = 4;
constexpr int kLongRow = 5;
constexpr int kNetworkRow = 6;

const QString kLong = QString("读作：") + QString("Vin 12 V，Vout 5 V，R2 47 Ω；").repeated(20);

QImage Picture() {
    QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawLine(0, 60, 240, 60);
    painter.end();
    image.setDevicePixelRatio(2);
    return image;
}

// What a test's lines did when chosen: the line's name, and whether the
// panel was already closed and the field had its focus back by then.
struct Choices {
    QStringList chosen;
    bool panelOpenWhenChosen = false;
    bool fieldLackedFocusWhenChosen = false;
};

std::vector<AccountLine> DozenLines(Choices* choices, AccountPanel** panel, QLineEdit* field) {
    auto choose = [=](const QString& name) {
        return [=] {
            choices->chosen.append(name);
            if ((*panel)->isVisible()) choices->panelOpenWhenChosen = true;
            if (QApplication::focusWidget() != field) choices->fieldLackedFocusWhenChosen = true;
        };
    };
    return {
        {"R1 = 65.80 Ω", {}, {}, {}},
        {"算出的值：65.7894736842 Ω", {}, {}, {}},
        {"E24 51.00 Ω", "51.00", choose("E24 51"), {}},
        {"E24 一对 51.00 与 36.00", "51.00 36.00", choose("E24 pair"), {}},
        {"分压电路图", {}, {}, Picture()},
        {kLong, {}, {}, {}},
        {"E24 三只 6.80 + 20.00 + 39.00", "6.80 + 20.00 + 39.00", {}, {}},
        {"E96 64.90 Ω", "64.90", choose("E96 64.9"), {}},
        {"E96 两只 32.40 + 33.20", "32.40 + 33.20", {}, {}},
        {"E12 68.00 Ω", "68.00", choose("E12 68"), {}},
        {"E12 两只 33.00 + 33.00", "33.00 + 33.00", {}, {}},
        {"E12 三只 22.00 + 22.00 + 22.00", "22.00 + 22.00 + 22.00", {}, {}},
    };
}

std::vector<AccountLine> LongLines(int count) {
    std::vector<AccountLine> lines;
    for (int i = 0; i < count; ++i) lines.push_back({QString("%1 ").arg(i) + kLong, {}, {}, {}});
    return lines;
}

QRect AvailableArea(QWidget* widget) {
    const int m = AccountPanel::kScreenMargin;
    return widget->screen()->availableGeometry().adjusted(m, m, -m, -m);
}

// A small window with one field, the panel that belongs to it and a dozen
// lines in it, the window active and the field holding the focus.
struct Scene {
    Scene() {
        window.setWindowTitle("分压");
        window.resize(240, 80);
        field = new QLineEdit("4,699,953.00", &window);
        field->setGeometry(10, 10, 120, 24);
        panel = new AccountPanel(field);
        panel->SetLines(DozenLines(&choices, &panel, field));
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) qWarning("window not active");
        // What the activation queued, a line edit's check of its selection
        // among it, is done before the field takes the focus.
        QCoreApplication::processEvents();
        field->setFocus(Qt::TabFocusReason);
        field->setSelection(2, 5);
    }

    // Moves the window so that the field's top left stands at `at`, whatever
    // frame the platform puts around the window.
    void PutField(QPoint at) {
        for (int tries = 0; tries < 3 && field->mapToGlobal(QPoint(0, 0)) != at; ++tries) {
            window.move(window.pos() + at - field->mapToGlobal(QPoint(0, 0)));
            QTest::qWait(20);
        }
        QCOMPARE(field->mapToGlobal(QPoint(0, 0)), at);
    }

    QListWidget* List() const { return panel->findChild<QListWidget*>(); }

    void Open() {
        panel->Open();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }

    // Presses a key where the keyboard goes.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    void GoTo(int row) {
        for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
    }

    QPoint RowCentre(int row) const { return List()->visualRect(List()->model()->index(row, 0)).center(); }

    QWidget window;
    QLineEdit* field;
    AccountPanel* panel;
    Choices choices;
};

// Answers the next popup menu: records its entries and clicks the one named,
// if any.
class MenuAnswerer : public QObject {
public:
    explicit MenuAnswerer(QString entry) : entry_(std::move(entry)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
        timer_.start(2);
    }

    QStringList seen;

private:
    void Answer() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        timer_.stop();
        QAction* named = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            seen.append(action->text());
            if (action->text() == entry_) named = action;
        }
        if (named) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(named).center());
        } else {
            menu->close();
        }
    }

    QString entry_;
    QTimer timer_;
};

}  // namespace

class AccountPanelTest : public QObject {
    Q_OBJECT

private slots:
    // A line too long for the panel goes on under its start, indented, so
    // that what it wraps onto does not read as a line of its own.
    void aWrappedLineGoesOnUnderItsStart() {
        Scene scene;
        scene.Open();
        QListWidget* list = scene.List();
        list->scrollTo(list->model()->index(kLongRow, 0), QAbstractItemView::PositionAtTop);
        // What of the line is in view.
        const QRect row = list->visualRect(list->model()->index(kLongRow, 0)) & list->viewport()->rect();
        const int lineHeight = list->fontMetrics().height();
        QVERIFY(row.height() >= 2 * lineHeight);
        const QImage drawn = list->viewport()->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const QColor ground = list->palette().color(QPalette::Base);
        // The leftmost ink of the band of rows [top, top + height).
        const auto leftmostInk = [&](int top, int height) {
            for (int x = row.left(); x < row.right(); ++x) {
                for (int y = top; y < top + height; ++y) {
                    const QColor seen = drawn.pixelColor(QPointF(x * ratio, y * ratio).toPoint());
                    if (std::abs(seen.lightness() - ground.lightness()) > 80) return x;
                }
            }
            return -1;
        };
        // The first line, and below the second all that the line wraps onto.
        const int first = leftmostInk(row.top(), lineHeight);
        const int second = leftmostInk(row.top() + 2 * lineHeight, row.height() - 2 * lineHeight);
        QVERIFY2(first >= 0 && second >= 0, "no text drawn in the wrapped line");
        QVERIFY2(second >= first + list->fontMetrics().horizontalAdvance(QChar(0x3000)) / 2,
                 qPrintable(QString("the line starts at %1, what it wraps onto at %2").arg(first).arg(second)));
    }

    void placedInsideTheScreen_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("side");

        QTest::newRow("at the top: below the field") << "top left" << 3 << "below";
        QTest::newRow("at the right edge: below, moved left") << "top right" << 3 << "below";
        QTest::newRow("at the bottom: above the field") << "bottom left" << 3 << "above";
        QTest::newRow("at the bottom right: above, moved left") << "bottom right" << 3 << "above";
        QTest::newRow("a dozen lines at the top") << "top left" << 12 << "where there is room";
        QTest::newRow("a dozen lines in the middle") << "middle" << 12 << "where there is room";
        QTest::newRow("a hundred long lines at the top: scrolls") << "top left" << 100 << "where there is room";
        QTest::newRow("a hundred long lines in the middle: scrolls") << "middle" << 100 << "where there is room";
        QTest::newRow("a hundred long lines at the bottom: scrolls") << "bottom right" << 100 << "where there is room";
    }

    // The panel opens below the field, or above it where there is no room
    // below, or on the side with more room, scrolling, where there is room
    // on neither side; never over the field; always within
    // the screen's available area less the margin, as wide as the field's
    // window at least. The lines show whole, the long one wrapped; a hundred
    // scroll inside.
    void placedInsideTheScreen() {
        QFETCH(QString, where);
        QFETCH(int, lines);
        QFETCH(QString, side);

        Scene scene;
        if (lines == 100) {
            scene.panel->SetLines(LongLines(lines));
        } else if (lines < 12) {
            std::vector<AccountLine> few = DozenLines(&scene.choices, &scene.panel, scene.field);
            few.resize(lines);
            scene.panel->SetLines(std::move(few));
        }
        const QRect area = AvailableArea(scene.field);
        const QSize size = scene.field->size();
        const QMap<QString, QPoint> at{
            {"top left", area.topLeft()},
            {"top right", QPoint(area.right() - size.width() / 2, area.top())},
            {"middle", area.center()},
            {"bottom left", QPoint(area.left(), area.bottom() - size.height() - 2)},
            {"bottom right", QPoint(area.right() - size.width() / 2, area.bottom() - size.height() - 2)},
        };
        scene.PutField(at[where]);
        if (QTest::currentTestFailed()) return;
        scene.Open();

        const QRect panel = scene.panel->frameGeometry();
        const QRect field(scene.field->mapToGlobal(QPoint(0, 0)), size);
        QVERIFY2(area.contains(panel), qPrintable(QString("panel %1,%2 %3×%4 outside %5,%6 %7×%8")
                                                      .arg(panel.x()).arg(panel.y()).arg(panel.width())
                                                      .arg(panel.height()).arg(area.x()).arg(area.y())
                                                      .arg(area.width()).arg(area.height())));
        QCOMPARE(panel.width(), std::min(std::max(panel.width(), scene.window.width()), area.width()));
        QCOMPARE(panel.left(), std::min(field.left(), area.right() + 1 - panel.width()));
        const QString placed = panel.top() == field.bottom() + 1   ? "below"
                               : panel.bottom() + 1 == field.top() ? "above"
                                                                   : "over";
        const int roomBelow = area.bottom() - field.bottom();
        const int roomAbove = field.top() - area.top();
        const QString room = roomBelow >= panel.height()   ? "below"
                             : roomAbove >= panel.height() ? "above"
                                                           : "over";
        QVERIFY2(placed != "over", "the panel covers the field");
        QCOMPARE(placed, room);
        if (side != "where there is room") QCOMPARE(placed, side);

        QListWidget* list = scene.List();
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        // Lines that fit show whole; more take the whole height of the side
        // with more room and scroll, the field left in view.
        const int roomTaken = std::max(roomBelow, roomAbove);
        if (lines == 100) QCOMPARE(panel.height(), roomTaken);
        if (panel.height() < roomTaken) {
            QCOMPARE(list->verticalScrollBar()->maximum(), 0);
            const QRect last = list->visualRect(list->model()->index(list->count() - 1, 0));
            QVERIFY(last.bottom() < list->viewport()->height());
        } else {
            QVERIFY(list->verticalScrollBar()->maximum() > 0);
        }
        if (lines == 12) {
            const QRect wrapped = list->visualRect(list->model()->index(kLongRow, 0));
            QVERIFY(wrapped.right() < list->viewport()->width());
            QVERIFY(wrapped.height() >= 2 * list->fontMetrics().height());
        }
    }

    void choosing_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QStringList>("chosen");

        QTest::newRow("Enter on a value that can be chosen") << kChoosableRow << false << QStringList{"E24 51"};
        QTest::newRow("Enter on the pair") << kChoosableRow + 1 << false << QStringList{"E24 pair"};
        QTest::newRow("Enter on a line only read") << kPlainRow << false << QStringList{};
        QTest::newRow("Enter on a network") << kNetworkRow << false << QStringList{};
        QTest::newRow("a click on a value that can be chosen") << kChoosableRow << true << QStringList{"E24 51"};
        QTest::newRow("a click on a line only read") << kPlainRow << true << QStringList{};
        QTest::newRow("a click on the picture") << kPictureRow << true << QStringList{};
    }

    // A line that can be chosen is chosen once, after the panel has closed
    // and given the field its focus back; any other line only becomes
    // current, the panel staying open.
    void choosing() {
        QFETCH(int, row);
        QFETCH(bool, byClick);
        QFETCH(QStringList, chosen);

        Scene scene;
        scene.Open();
        QListWidget* list = scene.List();
        QCOMPARE(QApplication::focusWidget(), list);
        if (byClick) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, scene.RowCentre(row));
        } else {
            scene.GoTo(row);
            Scene::Press(Qt::Key_Return);
        }

        QCOMPARE(scene.choices.chosen, chosen);
        QCOMPARE(scene.panel->isVisible(), chosen.isEmpty());
        QVERIFY(!scene.choices.panelOpenWhenChosen);
        QVERIFY(!scene.choices.fieldLackedFocusWhenChosen);
        if (chosen.isEmpty()) {
            QCOMPARE(list->currentRow(), row);
            QCOMPARE(QApplication::focusWidget(), list);
        } else {
            QCOMPARE(QApplication::focusWidget(), scene.field);
        }
    }

    void copying_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QStringList>("entries");

        const QStringList copyOnly{"复制"};
        const QStringList copyOrChoose{"复制", "选用"};
        QTest::newRow("Ctrl+C: a line only read, its text") << kPlainRow << false << "算出的值：65.7894736842 Ω"
                                                            << QStringList{};
        QTest::newRow("Ctrl+C: a network, its parts") << kNetworkRow << false << "6.80 + 20.00 + 39.00"
                                                      << QStringList{};
        QTest::newRow("Ctrl+C: a picture, its name") << kPictureRow << false << "分压电路图" << QStringList{};
        QTest::newRow("复制: a value, the value") << kChoosableRow << true << "51.00" << copyOrChoose;
        QTest::newRow("复制: a network, its parts") << kNetworkRow << true << "6.80 + 20.00 + 39.00" << copyOnly;
        QTest::newRow("复制: a line only read, its text") << kPlainRow << true << "算出的值：65.7894736842 Ω"
                                                        << copyOnly;
    }

    // Copying takes what the line gives to copy, else its text, and leaves
    // the panel open; a line's menu offers 选用 only on a line that can be
    // chosen.
    void copying() {
        QFETCH(int, row);
        QFETCH(bool, byMenu);
        QFETCH(QString, copied);
        QFETCH(QStringList, entries);

        Scene scene;
        scene.Open();
        QGuiApplication::clipboard()->setText("before");
        QListWidget* list = scene.List();
        if (byMenu) {
            MenuAnswerer answerer("复制");
            const QPoint at = scene.RowCentre(row);
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &request);
            QCOMPARE(answerer.seen, entries);
        } else {
            scene.GoTo(row);
            Scene::Press(Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(list->currentRow(), row);
        QVERIFY(scene.panel->isVisible());
        QVERIFY(scene.choices.chosen.isEmpty());
    }

    // 选用 in a line's menu chooses it as Enter does.
    void chosenFromTheMenu() {
        Scene scene;
        scene.Open();
        QListWidget* list = scene.List();
        MenuAnswerer answerer("选用");
        scene.GoTo(kChoosableRow + 1);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(list, &request);
        QCOMPARE(answerer.seen, (QStringList{"复制", "选用"}));
        QCOMPARE(scene.choices.chosen, QStringList{"E24 pair"});
        QVERIFY(!scene.choices.panelOpenWhenChosen);
        QVERIFY(!scene.choices.fieldLackedFocusWhenChosen);
        QCOMPARE(QApplication::focusWidget(), scene.field);
    }

    void reofferedWhileOpen_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("keptRow");

        QTest::newRow("the same line, moved down") << 3 << QStringList{"新", "新", "a", "b", "c", "E24 一对 51.00 与 36.00"}
                                                   << 5;
        QTest::newRow("the line gone: the same place") << 3 << QStringList{"a", "b", "c", "d", "e"} << 3;
        QTest::newRow("fewer lines: the last") << 7 << QStringList{"a", "b"} << 1;
    }

    // A re-offer while the panel is open rebuilds its list, the current line
    // staying where the user left it, and the keyboard with the list.
    void reofferedWhileOpen() {
        QFETCH(int, current);
        QFETCH(QStringList, texts);
        QFETCH(int, keptRow);

        Scene scene;
        scene.Open();
        scene.GoTo(current);
        std::vector<AccountLine> lines;
        for (const QString& text : texts) lines.push_back({text, {}, {}, {}});
        scene.panel->SetLines(std::move(lines));

        QListWidget* list = scene.List();
        QCOMPARE(list->count(), texts.size());
        QCOMPARE(list->currentRow(), keptRow);
        QVERIFY(list->currentItem()->isSelected());
        QVERIFY(scene.panel->isVisible());
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(AvailableArea(scene.field).contains(scene.panel->frameGeometry()));
    }

    void closedWithoutChoosing_data() {
        QTest::addColumn<bool>("byClickOutside");
        QTest::newRow("Esc") << false;
        QTest::newRow("a click outside") << true;
    }

    // Closing the panel without a choice gives the field its focus back with
    // its caret and selection as they were.
    void closedWithoutChoosing() {
        QFETCH(bool, byClickOutside);

        Scene scene;
        scene.Open();
        scene.GoTo(3);
        if (byClickOutside) {
            const QPoint outside(scene.window.width() - 5, 5);
            QVERIFY(!scene.panel->frameGeometry().contains(scene.window.mapToGlobal(outside)));
            QTest::mouseClick(scene.window.windowHandle(), Qt::LeftButton, {}, outside);
        } else {
            Scene::Press(Qt::Key_Escape);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!scene.panel->isVisible(), kHangGuard);
        QCOMPARE(QApplication::focusWidget(), scene.field);
        QCOMPARE(scene.field->selectionStart(), 2);
        QCOMPARE(scene.field->selectedText(), QString("699,9"));
        QCOMPARE(scene.field->cursorPosition(), 7);
        QVERIFY(scene.choices.chosen.isEmpty());
    }

    // Opening again starts from the first line whatever was current before.
    void reopenedAtTheFirstLine() {
        Scene scene;
        scene.Open();
        scene.GoTo(5);
        Scene::Press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!scene.panel->isVisible(), kHangGuard);
        scene.Open();
        QCOMPARE(scene.List()->currentRow(), 0);
        QCOMPARE(QApplication::focusWidget(), scene.List());
    }

    // A screen reader finds the panel and its list named 详情, each line as
    // an item named by its text (a picture by its name), and, as the current
    // line moves, the list's focused item on that line.
    void readByScreenReaders() {
        Scene scene;
        scene.Open();

        QCOMPARE(scene.panel->windowTitle(), QString("详情"));
        QCOMPARE(QAccessible::queryAccessibleInterface(scene.panel)->text(QAccessible::Name), QString("详情"));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(scene.List());
        QCOMPARE(list->text(QAccessible::Name), QString("详情"));
        QCOMPARE(list->role(), QAccessible::List);
        QStringList names;
        for (int i = 0; i < list->childCount(); ++i) names.append(list->child(i)->text(QAccessible::Name));
        QStringList texts;
        Choices unused;
        AccountPanel* none = nullptr;
        for (const AccountLine& line : DozenLines(&unused, &none, nullptr)) texts.append(line.text);
        QCOMPARE(names, texts);

        for (int row = 0; row <= kLongRow; ++row) {
            if (row > 0) Scene::Press(Qt::Key_Down);
            QAccessibleInterface* focused = list->focusChild();
            QVERIFY(focused);
            QCOMPARE(focused->text(QAccessible::Name), texts[row]);
            QVERIFY(focused->state().focused);
        }
    }

    // The foot's entry, when given a caption, pops up the menu it is given,
    // filled afresh at each opening; without a caption there is none.
    void seriesEntry() {
        Scene scene;
        int fills = 0;
        scene.panel->SetSeriesEntry("电阻系列", [&fills](QMenu* menu) {
            ++fills;
            menu->addAction("E12")->setCheckable(true);
            menu->addAction("E24")->setCheckable(true);
        });
        scene.Open();
        QToolButton* entry = scene.panel->findChild<QToolButton*>();
        QVERIFY(entry && entry->isVisible());
        QCOMPARE(entry->text(), QString("电阻系列"));
        QVERIFY(scene.panel->frameGeometry().contains(entry->mapToGlobal(entry->rect().bottomRight())));
        for (int opening = 1; opening <= 2; ++opening) {
            MenuAnswerer answerer("");
            QTest::mouseClick(entry, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(answerer.seen.size() > 0, kHangGuard);
            QCOMPARE(answerer.seen, (QStringList{"E12", "E24"}));
            QCOMPARE(fills, opening);
        }

        scene.panel->SetSeriesEntry({}, {});
        QVERIFY(!entry->isVisible());
    }
};

QTEST_MAIN(AccountPanelTest)
#include "account_panel_test.moc"
