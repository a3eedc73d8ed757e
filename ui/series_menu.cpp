#include "ui/series_menu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ui/standard_series.h"

namespace elcalc::ui {
namespace {

constexpr std::array kEverySeries{ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192};

// How far in from either side of its line the style draws a section's text.
constexpr int kSectionTextInset = 5;

QString SectionLine(bool saved) {
    return saved ? QStringLiteral("最多三个，至少一个") : QStringLiteral("最多三个，至少一个（未能保存）");
}

// Keeps a menu open while its checkable entries are ticked and unticked:
// a release of the left button over one, or Return, Enter or Space on the
// one active, triggers it and goes no further, where QMenu would trigger it
// and close. Other entries, and other keys, are the menu's as ever.
class KeptOpenWhileTicking : public QObject {
public:
    KeptOpenWhileTicking(QMenu* menu, QObject* owner) : QObject(owner), menu_(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != menu_) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A release counts only after a press in this menu, as QMenu
            // counts it: not the end of the press that opened it.
            pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return false;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !std::exchange(pressed_, false)) return false;
            return Tick(menu_->actionAt(mouse->position().toPoint()));
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Space) return false;
            return Tick(menu_->activeAction());
        }
        default: return false;
        }
    }

private:
    static bool Tick(QAction* action) {
        if (!action || !action->isCheckable() || !action->isEnabled() || action->isSeparator()) return false;
        action->trigger();
        return true;
    }

    QMenu* menu_;
    bool pressed_ = false;
};

}  // namespace

QString SeriesMenu::Title(PartKind kind) {
    return kind == PartKind::Resistor ? QStringLiteral("电阻系列") : QStringLiteral("电容系列");
}

SeriesMenu::SeriesMenu(PartKind kind, QWidget* parent) : QMenu(Title(kind), parent) { Fill(this, kind); }

void SeriesMenu::Fill(QMenu* menu, PartKind kind) {
    QAction* section = menu->addSection(SectionLine(true));
    // QMenu sizes a section by its entries, not by its text, which the style
    // draws 5 px in from either side: the menu is made wide enough for the
    // longer line from the start, so that it neither clips nor grows.
    const QStyle* style = menu->style();
    const int frame = 2 * (style->pixelMetric(QStyle::PM_MenuHMargin, nullptr, menu) +
                           style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, menu));
    menu->setMinimumWidth(menu->fontMetrics().horizontalAdvance(SectionLine(false)) + 2 * kSectionTextInset + frame);
    std::vector<std::pair<ESeries, QAction*>> entries;
    for (const ESeries series : kEverySeries) {
        QAction* action = menu->addAction(QString::fromUtf8(NameOf(series).data(), NameOf(series).size()));
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, menu,
                [kind, series](bool ticked) { StandardSeriesChoice::Instance().Tick(kind, series, ticked); });
        entries.emplace_back(series, action);
    }
    const auto show = [kind, section, entries] {
        const StandardSeriesChoice& choice = StandardSeriesChoice::Instance();
        const std::vector<ESeries> chosen = choice.Chosen(kind);
        section->setText(SectionLine(choice.Saved(kind)));
        for (const auto& [series, action] : entries) {
            const bool checked = std::find(chosen.begin(), chosen.end(), series) != chosen.end();
            action->setChecked(checked);
            action->setEnabled(checked ? chosen.size() > 1 : chosen.size() < 3);
        }
    };
    show();
    // A menu filled again loses its entries with the section line: what
    // looks after them goes with it.
    QObject::connect(&StandardSeriesChoice::Instance(), &StandardSeriesChoice::Changed, section, show);
    // A tick the choice did not take is taken back.
    for (const auto& entry : entries) QObject::connect(entry.second, &QAction::triggered, section, show);
    new KeptOpenWhileTicking(menu, section);
}

}  // namespace elcalc::ui
