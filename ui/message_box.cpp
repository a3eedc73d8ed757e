#include "ui/message_box.h"

#include <QEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <utility>

#include "ui/window_size.h"

namespace elcalc::ui {
namespace {

int openBoxes = 0;

// QMessageBox fixes its size as it is shown and whenever it is laid out
// again; each time, the box is let grow where the platform needs it to.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        LetMessageBoxGrow(this);
    }

    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) LetMessageBoxGrow(this);
        return handled;
    }
};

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
    QPointer<QMessageBox> box = new Box(BoxIcon(message.icon), QString::fromStdString(message.title),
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
