#pragma once

#include <QFrame>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QListWidget;
class QMenu;

namespace elcalc::ui {

// One line of a result's account, as the details panel lists it.
struct AccountLine {
    QString text;
    QString copied;
    std::function<void()> choose;
    QImage picture;
};

class AccountPanel : public QFrame {
public:
    explicit AccountPanel(QWidget* field);
    void SetLines(std::vector<AccountLine> lines);
    void SetSeriesEntry(const QString& caption, std::function<void(QMenu*)> fill);
    void Open();

private:
    QWidget* field_;
    QListWidget* list_;
    std::vector<AccountLine> lines_;
};

}  // namespace elcalc::ui
