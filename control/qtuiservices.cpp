// Plotvane control: message boxes and the busy pointer of a widgets application.
#include "qtuiservices.h"

#include <QApplication>
#include <QMessageBox>

namespace Vanechart {

namespace {

    QMessageBox::Icon toQt(UiServices::Icon icon)
    {
        switch (icon) {
        case UiServices::Icon::Information:
            return QMessageBox::Information;
        case UiServices::Icon::Warning:
            return QMessageBox::Warning;
        case UiServices::Icon::Critical:
            return QMessageBox::Critical;
        case UiServices::Icon::Question:
            return QMessageBox::Question;
        case UiServices::Icon::None:
            break;
        }
        // Icon::None, or any value outside the enumeration, gives a box without an icon.
        return QMessageBox::NoIcon;
    }

    QMessageBox::StandardButtons toQt(UiServices::Buttons buttons)
    {
        switch (buttons) {
        case UiServices::Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case UiServices::Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case UiServices::Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case UiServices::Buttons::Ok:
            break;
        }
        // Buttons::Ok, or any value outside the enumeration, gets a lone Ok button.
        return QMessageBox::Ok;
    }

    // Closing the box with Escape or the title bar answers with its cancelling button.
    UiServices::Answer fromQt(int button, UiServices::Buttons buttons)
    {
        switch (button) {
        case QMessageBox::Ok:
            return UiServices::Answer::Ok;
        case QMessageBox::Yes:
            return UiServices::Answer::Yes;
        case QMessageBox::No:
            return UiServices::Answer::No;
        case QMessageBox::Cancel:
            return UiServices::Answer::Cancel;
        default:
            break;
        }
        // Any other exec() result is resolved from the offered set: Ok alone answers Ok, Yes/No
        // answers No, and a set containing Cancel answers Cancel.
        switch (buttons) {
        case UiServices::Buttons::Ok:
            return UiServices::Answer::Ok;
        case UiServices::Buttons::YesNo:
            return UiServices::Answer::No;
        case UiServices::Buttons::OkCancel:
        case UiServices::Buttons::YesNoCancel:
            break;
        }
        return UiServices::Answer::Cancel;
    }

    UiServices *defaultFactory()
    {
        return QtUiServices::forApplication();
    }

    // Registered when the library is loaded, so every widgets application gets real dialogs.
    const bool registered = (UiServices::setDefaultFactory(&defaultFactory), true);

} // namespace

UiServices::Answer QtUiServices::messageBox(
    const QString &text, Icon icon, const QString &title, Buttons buttons)
{
    // The parent is whatever window is active, possibly none, and exec() blocks in its own event
    // loop until the box is answered.
    QMessageBox box(toQt(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
        toQt(buttons), QApplication::activeWindow());
    return fromQt(box.exec(), buttons);
}

void QtUiServices::setBusyPointer(bool busy)
{
    // The early return keeps pushes and restores paired. Override cursors stack, so two pushes
    // would need two restores, and a restore without a push would pop a cursor someone else set.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

UiServices *QtUiServices::forApplication()
{
    // Referring to registered here marks it as used.
    Q_UNUSED(registered);
    // A QGuiApplication or bare QCoreApplication cannot show widgets, so, as with no application
    // at all, nullptr is returned.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    // The instance is created on the first call that gets this far and is shared afterwards, so
    // m_busy is process-wide.
    static QtUiServices services;
    return &services;
}

} // namespace Vanechart
