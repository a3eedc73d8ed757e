#include "ui/designed_window.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/account.h"
#include "calc/catalog.h"
#include "ui/entry_field.h"
#include "ui/frame_box.h"
#include "ui/look.h"
#include "ui/navigator.h"
#include "ui/message_box.h"
#include "ui/outcome_runner.h"
#include "ui/picture_box.h"
#include "ui/standard_series.h"
#include "ui/account_presenter.h"
#include "ui/window_reading.h"
#include "ui/window_size.h"

namespace elcalc::ui {
namespace {

// A push button that Enter and Return press as well as Space, as buttons do
// on the desktops the program runs on.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A held key presses once: the repeats would otherwise answer
            // the message box the first press may have raised.
            if (!event->isAutoRepeat()) click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// For the messages of a debug build's checks.
[[maybe_unused]] QString TextOf(CalculationName name) {
    const std::string_view spelling = name.Spelling();
    return QString::fromUtf8(spelling.data(), static_cast<qsizetype>(spelling.size()));
}

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::TextField || kind == ControlKind::Picture;
}

QColor GroundColour(Ground ground, const QPalette& palette, QPalette::ColorGroup group = QPalette::Active) {
    const QColor window = palette.color(group, QPalette::Window);
    switch (ground) {
    case Ground::Light3D: return PaintedOver(palette.color(group, QPalette::Midlight), window);
    case Ground::InactiveBorder: return window;
    case Ground::TooltipBase: return PaintedOver(palette.color(group, QPalette::ToolTipBase), window);
    case Ground::Default: break;
    }
    return window;
}

}  // namespace

DesignedWindow::DesignedWindow(const WindowDesign& design, Navigator& navigator)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      navigator_(navigator),
      centred_(design.centred),
      ground_(design.ground),
      accounts_(new AccountPresenter(this)) {
    // Before anything about the window reaches assistive technology, which
    // keeps the first interface it is given for it.
    if (std::none_of(design.controls.begin(), design.controls.end(),
                     [](const ControlDesign& control) { return TakesFocus(control.kind); })) {
        ReadAsText(this);
    }
    setObjectName(QString::fromUtf8(design.name));
    setWindowTitle(QString::fromUtf8(design.caption));
    if (design.spoken) setAccessibleDescription(QString::fromUtf8(design.spoken));
    GiveDesignedSize(this, QSize(Pixels(design.clientWidth), Pixels(design.clientHeight)));
    // The window's own font, not the application's, which a platform theme
    // may have set to any family and size: every control without a font of
    // its own takes it from here.
    setFont(WindowFont());

    // Frames first, so that every control finds the frame it belongs in.
    std::map<std::string_view, QWidget*> made;
    for (const bool frames : {true, false}) {
        for (const ControlDesign& control : design.controls) {
            if ((control.kind == ControlKind::Frame) != frames) continue;
            QWidget* parent = control.in ? made.at(control.in) : this;
            made[control.name.Spelling()] = MakeControl(control, parent);
        }
    }

    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlDesign& control : design.controls) {
        QWidget* widget = made.at(control.name.Spelling());
        // Pictures are drawn above the frames they overlap; hidden holders
        // lie beneath the field that covers them.
        if (control.kind == ControlKind::Picture) widget->raise();
        if (control.beneath) widget->stackUnder(made.at(control.beneath->Spelling()));
        if (widget->focusPolicy() != Qt::NoFocus) tabOrder.emplace_back(control.tab, widget);
    }
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
    if (!tabOrder.empty()) tabOrder.front().second->setFocus(Qt::OtherFocusReason);
    ApplyDesignColours();
    accounts_->FieldsMade();
}

QWidget* DesignedWindow::MakeControl(const ControlDesign& control, QWidget* parent) {
    const QString text = QString::fromUtf8(control.text);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::Button: {
        auto* button = new CommandButton(text, parent);
        button->setFont(SongFont(9));
        if (control.runs) {
            connect(button, &QPushButton::clicked, this, [this, name = *control.runs] { RunCalculation(name); });
        } else {
            connect(button, &QPushButton::clicked, this, [this, steps = control.navigates] { Navigate(steps); });
        }
        widget = button;
        break;
    }
    case ControlKind::TextField: {
        const EntryBehaviours behaviours{
            .numericKeyFilter = control.entry == Entry::Filtered || control.entry == Entry::FilteredSelectAll,
            .selectAllOnFocus = control.entry == Entry::FilteredSelectAll || control.entry == Entry::ReadOnlySelectAll,
        };
        auto* field = new EntryField(text, behaviours, parent);
        if (control.entry == Entry::ReadOnlySelectAll) field->setReadOnly(true);
        if (control.ground != Ground::Default) coloured_.push_back({field, control.tint, control.ground});
        if (control.spoken) field->setAccessibleName(QString::fromUtf8(control.spoken));
        widget = field;
        break;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (control.songPoints > 0) label->setFont(SongFont(control.songPoints));
        if (control.wraps) {
            // Lines one em apart, so that a formula wraps within the height
            // its box was drawn for. The em comes from the font that was
            // matched: a font given in points has no pixel size of its own.
            label->setWordWrap(true);
            label->setTextFormat(Qt::RichText);
            label->setText(QStringLiteral("<p style=\"-qt-line-height-type:fixed; line-height:%1px; margin:0; white-space:pre-wrap\">%2</p>")
                               .arg(QFontInfo(label->font()).pixelSize())
                               .arg(text.toHtmlEscaped()));
            label->setAccessibleName(text);
        }
        if (control.tint != Tint::Default || control.ground != Ground::Default) {
            coloured_.push_back({label, control.tint, control.ground});
        }
        widget = label;
        break;
    }
    case ControlKind::Frame:
        widget = new FrameBox(text, parent);
        break;
    case ControlKind::Picture:
        widget = new PictureBox(text, parent);
        if (control.spoken) widget->setAccessibleName(QString::fromUtf8(control.spoken));
        break;
    }
    widget->setObjectName(ObjectNameOf(control.name));
    widget->setGeometry(Pixels(control.at));
    // Measuring the text loads its font now, before the window is shown, so
    // that the first paint, which comes after the window is mapped, finds
    // the font ready rather than opening it.
    (void)QFontMetrics(widget->font()).horizontalAdvance(text);
    if (control.tooltip) widget->setToolTip(QString::fromUtf8(control.tooltip));
    if (control.beneath) HideFromAssistiveTechnology(widget);
    return widget;
}

void DesignedWindow::RunCalculation(CalculationName name) {
    // A button that assistive technology presses while a message box waits
    // would open a box behind the box, one more for every press.
    if (MessageBoxOpen()) return;
    // A calculation the catalog lacks, or a field it reads that the window
    // lacks, would otherwise make a button do nothing, or read a missing
    // field as empty, which reads as 0 and brings a message that blames the
    // user's input. A release build goes on as harmlessly as it can.
    const Calculation* calculation = FindCalculation(name);
    Q_ASSERT_X(calculation, "DesignedWindow::RunCalculation",
               qPrintable(QStringLiteral("window %1 has a button that runs %2, which is no calculation")
                              .arg(Name(), TextOf(name))));
    if (!calculation) return;
    std::vector<std::string> texts;
    for (const FieldName field : calculation->reads) {
        const QString fieldName = ObjectNameOf(field);
        const auto* edit = findChild<QLineEdit*>(fieldName);
        Q_ASSERT_X(edit, "DesignedWindow::RunCalculation",
                   qPrintable(QStringLiteral("%1 reads a field %2 that window %3 does not have")
                                  .arg(TextOf(name), fieldName, Name())));
        texts.push_back(edit ? edit->text().toStdString() : std::string());
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const CalcOutcome outcome = calculation->run(views);
    // A message box of the outcome may see the window closed and deleted.
    QPointer<DesignedWindow> self(this);
    CarryOut(this, outcome);
    if (!self) return;
    // The fields read stand as they were read: a calculation writes only
    // its results, and a message box keeps the user from the window.
    const FieldTextOf textOf = [&](FieldName field) {
        for (std::size_t i = 0; i < calculation->reads.size(); ++i) {
            if (calculation->reads[i] == field) return texts[i];
        }
        const auto* edit = findChild<QLineEdit*>(ObjectNameOf(field));
        return edit ? edit->text().toStdString() : std::string();
    };
    const ChosenSeries chosen{StandardSeriesChoice::Instance().Chosen(PartKind::Resistor),
                              StandardSeriesChoice::Instance().Chosen(PartKind::Capacitor)};
    const std::vector<ResultAccount> accounts = AccountsOf(name, textOf, outcome, chosen);
    accounts_->AfterCalculation(name, outcome, accounts);
}

void DesignedWindow::Navigate(const std::vector<NavigationStep>& steps) {
    if (MessageBoxOpen()) return;
    for (const NavigationStep& step : steps) {
        const QString window = QString::fromUtf8(step.window);
        if (step.kind == NavigationStep::Open) {
            navigator_.OpenWindow(window);
        } else {
            navigator_.CloseWindow(window);
        }
    }
    navigator_.FinishAction();
}

void DesignedWindow::ApplyDesignColours() {
    // Computed from the window's palette, which follows the desktop's colour
    // scheme; each control keeps only the roles set here as its own.
    const QPalette scheme = palette();
    for (const Coloured& c : coloured_) {
        QPalette own = c.widget->palette();
        const bool field = qobject_cast<QLineEdit*>(c.widget) != nullptr;
        const QPalette::ColorRole groundRole = field ? QPalette::Base : QPalette::Window;
        const QPalette::ColorRole textRole = field ? QPalette::Text : QPalette::WindowText;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor ground = c.ground == Ground::Default ? scheme.color(group, groundRole)
                                                              : GroundColour(c.ground, scheme, group);
            const QColor text = c.tint == Tint::Blue ? QColor(Qt::blue) : scheme.color(group, textRole);
            if (c.ground != Ground::Default) own.setColor(group, groundRole, ground);
            own.setColor(group, textRole, ReadableOn(text, ground));
        }
        c.widget->setPalette(own);
        if (c.ground != Ground::Default) c.widget->setAutoFillBackground(true);
    }
}

void DesignedWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ApplyDesignColours();
}

void DesignedWindow::paintEvent(QPaintEvent*) {
    // The window's own colour is painted rather than set in its palette: a
    // palette of its own would give every button a new look for the style's
    // pixmap cache to keep, and the cache would fill with each window opened.
    if (ground_ == Ground::Default) return;
    QPainter painter(this);
    painter.fillRect(rect(), GroundColour(ground_, palette()));
}

void DesignedWindow::keyPressEvent(QKeyEvent* event) {
    // In a window read as text nothing takes the focus, and keys come here.
    if (MoveReadingPosition(this, event)) return;
    QWidget::keyPressEvent(event);
}

void DesignedWindow::closeEvent(QCloseEvent* event) {
    // The close box closes the window without a question.
    event->accept();
    if (navigator_.Window(Name()) == this) {
        navigator_.CloseWindow(Name());
        navigator_.FinishAction();
    }
}

}  // namespace elcalc::ui
