// elcalc-screenshots: opens every window on a real X display, as a user
// would see it with a window manager's frame, and saves a PNG of each (and of
// one message box, of results with their tooltips, and of a details panel)
// into the folder given as the first argument. It prints the contrast of each
// colour the design fixes against the ground it is drawn on.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <utility>
#include <vector>

#include "ui/look.h"
#include "ui/window_designs.h"
#include "ui/window_set.h"

namespace {

void Settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Saves what the screen shows of the window with its frame, and of `beside`
// (a popup or tooltip of it) as well when one is given.
bool Save(QWidget* window, const QString& path, const QWidget* beside = nullptr) {
    const QRect frame = window->frameGeometry();
    const QRect area = beside ? frame.united(beside->frameGeometry()) : frame;
    QPixmap shot = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(path);
    qInfo("%s %dx%d pixels (client %dx%d)", qPrintable(path), shot.width(), shot.height(), window->width(),
          window->height());
    return saved;
}

QWidget* ShownTopLevel(const char* className) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits(className) && top->isVisible()) return top;
    }
    return nullptr;
}

// Rests the pointer on the field, left of its middle (clear of the cue in
// its corner), and shows the tooltip that resting there brings up: the
// account's, bounded to the screen, where the pointer leaves it room. Gives
// the tooltip shown, after telling where it stands beside the pointer.
QWidget* RestPointerOn(QWidget* field) {
    const QPoint at(field->width() / 4, field->height() / 2);
    const QPoint pointer = field->mapToGlobal(at);
    QCursor::setPos(field->screen(), pointer);
    Settle(100);
    QHelpEvent rest(QEvent::ToolTip, at, pointer);
    QApplication::sendEvent(field, &rest);
    Settle(400);
    QWidget* tip = ShownTopLevel("QTipLabel");
    if (tip) {
        const QRect shown = tip->frameGeometry();
        qInfo("  %s's tooltip at %d,%d %dx%d (screen %dx%d), the pointer at %d,%d %s", qPrintable(field->objectName()),
              shown.x(), shown.y(), shown.width(), shown.height(), field->screen()->geometry().width(),
              field->screen()->geometry().height(), pointer.x(), pointer.y(),
              shown.contains(pointer) ? "under it" : "outside it");
        if (shown.contains(pointer)) return nullptr;
    }
    return tip;
}

// The colour most of a control's area shows, as its window draws it.
QColor GroundOf(QWidget* control) {
    QWidget* window = control->window();
    const QImage image = window->grab(QRect(control->mapTo(window, QPoint(0, 0)), control->size())).toImage();
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    }
    QRgb ground = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        if (it.value() > count.value(ground)) ground = it.key();
    }
    return QColor(ground);
}

void ReportContrast(QWidget* control, QPalette::ColorRole textRole) {
    const QColor text = control->palette().color(textRole);
    const QColor ground = GroundOf(control);
    qInfo("  %s %s on %s: %.2f:1", qPrintable(control->objectName()), qPrintable(text.name()),
          qPrintable(ground.name()), elcalc::ui::ContrastRatio(text, ground));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    elcalc::ui::SetUpLook(app);
    elcalc::ui::SetUpLater(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));

    elcalc::ui::WindowSet windows;
    const std::pair<const char*, const char*> shots[] = {
        {"主窗口", "main"},        {"公式", "formulas"},      {"电阻计算", "resistor"},
        {"三极管计算", "transistor"}, {"振荡频率", "resonance"}, {"电容相关", "capacitor"},
    };
    bool ok = true;
    for (const auto& [name, file] : shots) {
        QWidget* window = windows.OpenWindow(QString::fromUtf8(name));
        Settle(400);
        if (QString::fromUtf8(name) == u"振荡频率") {
            window->findChild<QAbstractButton*>("Command1")->click();
            Settle(100);
        }
        ok &= Save(window, out.filePath(QString::fromLatin1(file) + ".png"));
        if (QString::fromUtf8(name) == u"公式") {
            for (const auto& control : elcalc::ui::FormulaWindowDesign().controls) {
                if (control.tint != elcalc::ui::Tint::Blue) continue;
                ReportContrast(window->findChild<QLabel*>(elcalc::ui::ObjectNameOf(control.name)),
                               QPalette::WindowText);
            }
        } else if (QString::fromUtf8(name) == u"三极管计算") {
            ReportContrast(window->findChild<QLineEdit*>("β"), QPalette::Text);
        }
        windows.CloseWindow(QString::fromUtf8(name));
        Settle(100);
    }

    // Results, each after its button: wider than their fields and shown from
    // their first digit (β in a smaller size, the reactance from its start
    // with the mark that it goes on), the divider's R1 with the cue of its
    // standard values; and what a result tells next, as its tooltip shows it,
    // the time constant with its charging curve and the RLC frequency with
    // its impedance curve.
    const struct {
        const char* window;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* button;
        const char* file;
        const char* toolTipOf = nullptr;  // the field whose tooltip is the picture
    } results[] = {
        {"三极管计算", {{"Icmax", "1000"}, {"Ib", "0.3"}}, "Command1", "transistor-thousands"},
        {"电容相关", {{"F", "0.001"}, {"C1", "0.001"}}, "Command2", "capacitor-reactance"},
        {"电阻计算", {{"Vin", "12"}, {"Vout", "5"}, {"Text2", "47"}}, "Command6", "resistor-offer"},
        {"电容相关", {{"R", "4.7"}, {"C", "10"}}, "Command1", "capacitor-told", "T"},
        {"振荡频率", {{"L", "10"}, {"uF", "10"}, {"R", "0.5"}}, "Command2", "resonance-told", "Hz"},
    };
    for (const auto& result : results) {
        const QString name = QString::fromUtf8(result.window);
        QWidget* window = windows.OpenWindow(name);
        for (const auto& [field, text] : result.typed) {
            window->findChild<QLineEdit*>(QString::fromUtf8(field))->setText(QString::fromUtf8(text));
        }
        window->findChild<QAbstractButton*>(result.button)->click();
        Settle(400);
        QWidget* shown = window;
        if (result.toolTipOf) {
            shown = RestPointerOn(window->findChild<QLineEdit*>(QString::fromUtf8(result.toolTipOf)));
        }
        ok &= shown && Save(shown, out.filePath(QString::fromLatin1(result.file) + ".png"));
        QToolTip::hideText();
        windows.CloseWindow(name);
        Settle(100);
    }

    // The divider's R1 from Vin 12, Vout 5 and R2 47, whose account is
    // long: its tooltip as resting the pointer on it brings it up, cut to the
    // screen, and its details panel as Alt+↓ in the field opens it, each with
    // the window it belongs to.
    {
        QWidget* window = windows.OpenWindow(QStringLiteral("电阻计算"));
        window->findChild<QLineEdit*>("Vin")->setText("12");
        window->findChild<QLineEdit*>("Vout")->setText("5");
        window->findChild<QLineEdit*>("Text2")->setText("47");
        window->findChild<QAbstractButton*>("Command6")->click();
        Settle(400);
        auto* r1 = window->findChild<QLineEdit*>("Text1");
        const QWidget* tip = RestPointerOn(r1);
        ok &= tip && Save(window, out.filePath("resistor-told.png"), tip);
        QToolTip::hideText();
        Settle(100);

        window->activateWindow();
        r1->setFocus(Qt::OtherFocusReason);
        Settle(100);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::AltModifier);
        QApplication::sendEvent(r1, &press);
        QApplication::sendEvent(r1, &release);
        Settle(400);
        QWidget* panel = ShownTopLevel("elcalc::ui::AccountPanel");
        bool inside = false;
        if (panel) {
            const QRect shown = panel->frameGeometry();
            const QRect room = panel->screen()->availableGeometry();
            inside = room.contains(shown);
            qInfo("  R1's panel at %d,%d %dx%d, %s the screen's available %dx%d", shown.x(), shown.y(), shown.width(),
                  shown.height(), inside ? "within" : "beyond", room.width(), room.height());
        }
        ok &= panel && inside && Save(window, out.filePath("resistor-details.png"), panel);
        if (panel) panel->close();
        windows.CloseWindow(QStringLiteral("电阻计算"));
        Settle(100);
    }

    // A message box over the transistor window: Icmax left at 0.
    QWidget* transistor = windows.OpenWindow(QStringLiteral("三极管计算"));
    transistor->findChild<QLineEdit*>("Icmax")->setText("0");
    Settle(400);
    QTimer::singleShot(600, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ok &= Save(box, out.filePath("message.png"));
            box->close();
        } else {
            ok = false;
        }
    });
    transistor->findChild<QAbstractButton*>("Command1")->click();
    return ok ? 0 : 1;
}
