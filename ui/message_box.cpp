#include "ui/message_box.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <utility>

namespace elcalc::ui {
namespace {

int openBoxes = 0;

QList<QPointer<QObject>>& WaitingForBoxes() {
    static QList<QPointer<QObject>> waiting;
    return waiting;
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    }
    return QMessageBox::Information;
}

}  // namespace

void ShowMessageBox(QWidget* over, const ShowMessage& message) {
    if (MessageBoxOpen()) return;
    // On the heap and watched: the window it belongs to, and the box with
    // it, may still be destroyed while it waits (the program's end does).
    QPointer<QMessageBox> box = new QMessageBox(BoxIcon(message.icon), QString::fromStdString(message.title),
                                                QString::fromStdString(message.prompt), QMessageBox::Ok, over);
    box->setWindowModality(Qt::ApplicationModal);
    ++openBoxes;
    box->exec();
    --openBoxes;
    delete box.data();
    if (MessageBoxOpen()) return;
    for (const QPointer<QObject>& waiting : std::exchange(WaitingForBoxes(), {})) {
        if (waiting) waiting->deleteLater();
    }
}

bool MessageBoxOpen() { return openBoxes > 0; }

void DeleteOutsideMessageBoxes(QObject* object) {
    if (MessageBoxOpen()) {
        WaitingForBoxes().append(object);
    } else {
        object->deleteLater();
    }
}

}  // namespace elcalc::ui
