#include "ui/accessible_interfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>

#include "ui/announcer.h"
#include "ui/designed_window.h"
#include "ui/entry_field.h"
#include "ui/entry_field_accessible.h"
#include "ui/frame_box.h"
#include "ui/picture_box.h"
#include "ui/window_reading.h"

namespace elcalc::ui {
namespace {

// A frame as assistive technology sees it: a group named by its caption,
// holding the controls a user can see.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QGroupBox*>(widget())->title();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index))
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Shown().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !HiddenFromAssistiveTechnology(child)) shown.append(child);
        }
        return shown;
    }
};

// Asked for each class an object is, from the most derived: the program's own
// classes are asked for before Qt's factory is asked for their base classes.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
    if (QAccessibleInterface* announcer = AnnouncerAccessible(className, object)) return announcer;
    // A top-level window, which a plain widget would present as a mere filler.
    if (className == QLatin1String(DesignedWindow::staticMetaObject.className())) {
        auto* window = static_cast<DesignedWindow*>(object);
        if (ReadsAsText(window)) return MakeTextWindowAccessible(window);
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    // A drawing, which a plain frame would present as a frame.
    if (className == QLatin1String(PictureBox::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<PictureBox*>(object), QAccessible::Graphic);
    }
    if (className == QLatin1String(FrameBox::staticMetaObject.className())) {
        return new FrameAccessible(static_cast<FrameBox*>(object));
    }
    // Qt's own interface for line edits would write whatever it is asked to
    // straight into the field.
    if (className == QLatin1String(EntryField::staticMetaObject.className())) {
        return MakeEntryFieldAccessible(static_cast<EntryField*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(Interface);
        return true;
    }();
    (void)installed;
}

}  // namespace elcalc::ui
