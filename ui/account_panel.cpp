#include "ui/account_panel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "ui/look.h"

namespace elcalc::ui {
namespace {

const QString kDetails = QStringLiteral("详情");

constexpr int kPictureRole = Qt::UserRole;
constexpr int kChoosableRole = Qt::UserRole + 1;

// A height no line reaches: the style wraps text only inside a valid
// rectangle, and only its width matters.
constexpr int kAnyHeight = 1 << 20;

// The list, with the item options its delegate is asked with, so that the
// panel can measure its lines at a width it has not yet taken.
class LineList : public QListWidget {
public:
    using QListWidget::QListWidget;

    QStyleOptionViewItem ItemOption() const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return option;
    }
};

// Draws a line's text wrapped to the list's width, or its picture, and a line
// that can be chosen in the palette's link colour.
class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    // The size of a line wrapped to `width`, or unwrapped when `width` is 0.
    QSize SizeFor(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const {
        const QImage picture = index.data(kPictureRole).value<QImage>();
        if (!picture.isNull()) {
            const int margin = Margin();
            const QSize drawn = PictureSize(picture, width > 0 ? width - 2 * margin : 0);
            return {width > 0 ? width : drawn.width() + 2 * margin, drawn.height() + 2 * margin};
        }
        QStyleOptionViewItem wrapped = option;
        wrapped.rect = width > 0 ? QRect(0, 0, width, kAnyHeight) : QRect();
        QSize size = QStyledItemDelegate::sizeHint(wrapped, index);
        if (width > 0) size.setWidth(width);
        return size;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return SizeFor(option, index, list_->viewport()->width());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QImage picture = index.data(kPictureRole).value<QImage>();
        if (picture.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem ground = option;
        initStyleOption(&ground, index);
        const QWidget* widget = ground.widget;
        QStyle* style = widget ? widget->style() : list_->style();
        style->drawControl(QStyle::CE_ItemViewItem, &ground, painter, widget);
        const int margin = Margin();
        const QRect room = option.rect.adjusted(margin, margin, -margin, -margin);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRect(room.topLeft(), PictureSize(picture, room.width())), picture);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kChoosableRole).toBool()) {
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                option->palette.setColor(group, QPalette::Text,
                                         ReadableOn(option->palette.color(group, QPalette::Link),
                                                    option->palette.color(group, QPalette::Base)));
            }
        }
    }

private:
    // The room the style keeps beside an item's text, kept around a picture.
    int Margin() const { return list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1; }

    // A picture at its own logical size, or scaled down to `room` when wider.
    static QSize PictureSize(const QImage& picture, int room) {
        const QSizeF size = picture.deviceIndependentSize();
        if (room <= 0 || size.width() <= room) return size.toSize();
        return QSizeF(room, size.height() * room / size.width()).toSize();
    }

    QListWidget* list_;
};

// Tells assistive technology that the keyboard is on the list's current
// line, so that a screen reader speaks the line rather than the list.
void TellCurrentLine(QListWidget* list) {
    if (!QAccessible::isActive() || !list->hasFocus() || list->currentRow() < 0) return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(list->currentRow());
    QAccessible::updateAccessibility(&focus);
}

}  // namespace

AccountPanel::AccountPanel(QWidget* field) : QFrame(field, Qt::Popup), field_(field) {
    setWindowTitle(kDetails);
    setAccessibleName(kDetails);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    list_ = new LineList(this);
    list_->setAccessibleName(kDetails);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setResizeMode(QListView::Adjust);
    list_->setItemDelegate(new LineDelegate(list_));
    // As small as its lines: a scroll area would otherwise ask the layout for
    // room for both its scroll bars, more than two short lines need.
    list_->setMinimumSize(1, 1);
    list_->setMouseTracking(true);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    setFocusProxy(list_);

    // Over a line that can be chosen the pointer shows that a click takes it.
    connect(list_, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        if (Choosable(index.row())) {
            list_->viewport()->setCursor(Qt::PointingHandCursor);
        } else {
            list_->viewport()->unsetCursor();
        }
    });
    connect(list_, &QAbstractItemView::viewportEntered, this, [this] { list_->viewport()->unsetCursor(); });
    connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { Choose(index.row()); });

    foot_ = new QWidget(this);
    series_ = new QToolButton(foot_);
    series_->setPopupMode(QToolButton::InstantPopup);
    series_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    seriesMenu_ = new QMenu(series_);
    series_->setMenu(seriesMenu_);
    connect(seriesMenu_, &QMenu::aboutToShow, this, &AccountPanel::FillSeriesMenu);
    auto* footLayout = new QHBoxLayout(foot_);
    footLayout->setContentsMargins(2, 2, 2, 2);
    footLayout->addWidget(series_);
    footLayout->addStretch();
    foot_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list_);
    layout->addWidget(foot_);
}

void AccountPanel::SetLines(std::vector<AccountLine> lines) {
    const int oldRow = list_->currentRow();
    const QString oldText = oldRow >= 0 && oldRow < int(lines_.size()) ? lines_[oldRow].text : QString();
    lines_ = std::move(lines);
    Fill();
    if (!lines_.empty()) {
        // The line with the same text nearest the old place; else the old place.
        int row = -1;
        for (int i = 0; i < int(lines_.size()); ++i) {
            if (lines_[i].text == oldText && (row < 0 || std::abs(i - oldRow) < std::abs(row - oldRow))) row = i;
        }
        if (row < 0) row = std::clamp(oldRow, 0, int(lines_.size()) - 1);
        list_->setCurrentRow(row);
    }
    if (isVisible()) Place();
}

void AccountPanel::SetSeriesEntry(const QString& caption, std::function<void(QMenu*)> fill) {
    series_->setText(caption);
    fillSeries_ = std::move(fill);
    foot_->setVisible(!caption.isEmpty());
    if (isVisible()) Place();
}

void AccountPanel::Open() {
    returnTo_ = field_->window()->focusWidget();
    if (list_->count() > 0) list_->setCurrentRow(0);
    Place();
    show();
    list_->scrollToTop();
    list_->setFocus(Qt::PopupFocusReason);
    TellCurrentLine(list_);
    if (QWindow* own = windowHandle()) own->installEventFilter(this);
}

void AccountPanel::Fill() {
    list_->clear();
    for (const AccountLine& line : lines_) {
        auto* item = new QListWidgetItem(list_);
        if (line.picture.isNull()) {
            item->setText(line.text);
        } else {
            item->setData(kPictureRole, line.picture);
        }
        item->setData(Qt::AccessibleTextRole, line.text);
        item->setData(kChoosableRole, bool(line.choose));
    }
}

void AccountPanel::Place() {
    ensurePolished();
    const int margin = kScreenMargin;
    const QRect area = field_->screen()->availableGeometry().adjusted(margin, margin, -margin, -margin);
    const auto* delegate = static_cast<const LineDelegate*>(list_->itemDelegate());
    const QStyleOptionViewItem option = static_cast<const LineList*>(list_)->ItemOption();

    // The list's lines take the panel's width less its frame; the foot, if
    // shown, its height below them.
    const int sideFrames = 2 * (frameWidth() + list_->frameWidth());
    const int footHeight = foot_->isVisibleTo(this) ? foot_->sizeHint().height() : 0;

    int needed = foot_->isVisibleTo(this) ? foot_->sizeHint().width() : 0;
    for (int row = 0; row < list_->count(); ++row) {
        needed = std::max(needed, delegate->SizeFor(option, list_->model()->index(row, 0), 0).width());
    }
    const int width = std::min(std::max(field_->window()->width(), needed + sideFrames), area.width());
    int linesHeight = 0;
    for (int row = 0; row < list_->count(); ++row) {
        linesHeight += delegate->SizeFor(option, list_->model()->index(row, 0), width - sideFrames).height();
    }
    const int height = std::min(linesHeight + sideFrames + footHeight, area.height());

    const QPoint fieldTopLeft = field_->mapToGlobal(QPoint(0, 0));
    const int below = fieldTopLeft.y() + field_->height();
    const int x = std::clamp(fieldTopLeft.x(), area.left(), area.left() + area.width() - width);
    int y = below;
    if (below + height > area.top() + area.height()) {
        y = fieldTopLeft.y() - height >= area.top()
                ? fieldTopLeft.y() - height
                : std::clamp(below, area.top(), area.top() + area.height() - height);
    }
    setGeometry(x, y, width, height);
}

bool AccountPanel::Choosable(int row) const {
    return row >= 0 && row < int(lines_.size()) && bool(lines_[row].choose);
}

void AccountPanel::Choose(int row) {
    if (!Choosable(row)) return;
    // A copy: choosing may re-offer, which rebuilds the lines, or end the panel.
    const std::function<void()> choose = lines_[row].choose;
    // Closed first, so that the field has its focus back before anything is
    // written into it.
    close();
    choose();
}

void AccountPanel::Copy(int row) {
    if (row < 0 || row >= int(lines_.size())) return;
    const AccountLine& line = lines_[row];
    QGuiApplication::clipboard()->setText(line.copied.isEmpty() ? line.text : line.copied);
}

void AccountPanel::ShowLineMenu(int row, const QPoint& globalPos) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("复制"));
    copy->setShortcut(QKeySequence::Copy);
    QAction* choose = Choosable(row) ? menu.addAction(QStringLiteral("选用")) : nullptr;
    // What was asked for is the line as it stood when the menu opened, even if
    // a re-offer rebuilt the list meanwhile.
    const AccountLine line = lines_[row];
    QAction* taken = menu.exec(globalPos);
    if (taken == copy) {
        QGuiApplication::clipboard()->setText(line.copied.isEmpty() ? line.text : line.copied);
    } else if (taken && taken == choose) {
        close();
        line.choose();
    }
}

void AccountPanel::FillSeriesMenu() {
    // Built afresh at each opening: what the series offer can change between two.
    for (QMenu* submenu : seriesMenu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) submenu->deleteLater();
    seriesMenu_->clear();
    if (fillSeries_) fillSeries_(seriesMenu_);
}

void AccountPanel::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Qt gives the focus back to the active window's focus widget; a window
    // that a menu before the panel left inactive gets it back here, so that
    // the focus is where it was whichever way the panel was opened.
    if (!returnTo_ || !returnTo_->isVisible() || QApplication::activePopupWidget()) return;
    if (!returnTo_->window()->isActiveWindow()) returnTo_->window()->activateWindow();
    if (returnTo_->window()->focusWidget() != returnTo_) returnTo_->setFocus(Qt::PopupFocusReason);
}

bool AccountPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::FocusIn && event->spontaneous()) {
        // The window system gives the popup the keyboard only after it has
        // shown, and Qt then tells assistive technology that the field's
        // window is active again (it stays the application's active window),
        // which a screen reader speaks in place of the line: the line is told
        // again after that.
        QMetaObject::invokeMethod(this, [this] { TellCurrentLine(list_); }, Qt::QueuedConnection);
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Before the list, which would copy the display text of any line.
        if (key->matches(QKeySequence::Copy)) {
            Copy(list_->currentRow());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Choose(list_->currentRow());
            return true;
        }
    }
    if ((watched == list_ || watched == list_->viewport()) && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        int row = list_->currentRow();
        QPoint at = request->globalPos();
        if (request->reason() == QContextMenuEvent::Mouse) {
            row = list_->indexAt(list_->viewport()->mapFromGlobal(at)).row();
        } else if (row >= 0) {
            at = list_->viewport()->mapToGlobal(list_->visualRect(list_->currentIndex()).bottomLeft());
        }
        if (row >= 0) {
            list_->setCurrentRow(row);
            ShowLineMenu(row, at);
        }
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace elcalc::ui
