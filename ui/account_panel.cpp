#include "ui/account_panel.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace elcalc::ui {

AccountPanel::AccountPanel(QWidget* field) : QFrame(field, Qt::Popup), field_(field), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
}

void AccountPanel::SetLines(std::vector<AccountLine> lines) {
    lines_ = std::move(lines);
    list_->clear();
    for (const AccountLine& line : lines_) list_->addItem(line.text);
}

void AccountPanel::SetSeriesEntry(const QString&, std::function<void(QMenu*)>) {}

void AccountPanel::Open() {
    move(field_->mapToGlobal(QPoint(0, field_->height())));
    show();
    list_->setFocus();
}

}  // namespace elcalc::ui
