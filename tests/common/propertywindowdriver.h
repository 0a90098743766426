// Test support: the control's property window driven offscreen as a user would, without waiting
// on the modal window.
#pragma once

#include <Vanechart/Plotvane>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace Vanechart::PropertyWindow {

template<typename T> T *child(QWidget *window, const QString &name)
{
    T *widget = window->findChild<T *>(name);
    if (!widget)
        qFatal("no child %s", qPrintable(name));
    return widget;
}

// Plays a user's steps on the window, separated by ";": "Name=text" retypes a field (on its
// page), "legend" clicks the check box, "ok", "cancel" and "escape" close.
inline void play(QWidget *window, const QString &steps)
{
    auto *tabs = child<QTabBar>(window, QStringLiteral("TabStrip1"));
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("ok")) {
            QTest::mouseClick(child<QPushButton>(window, QStringLiteral("cmdOk")), Qt::LeftButton);
        } else if (step == QLatin1String("cancel")) {
            QTest::mouseClick(
                child<QPushButton>(window, QStringLiteral("cmdCancel")), Qt::LeftButton);
        } else if (step == QLatin1String("escape")) {
            QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
        } else if (step == QLatin1String("legend")) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            auto *box = child<QCheckBox>(window, QStringLiteral("chkShowLegend"));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        } else {
            const QString name = step.section(QLatin1Char('='), 0, 0);
            const bool general = name == QLatin1String("txtTitle")
                || name == QLatin1String("txtSubject") || name == QLatin1String("txtCreator");
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(general ? 0 : 1).center());
            auto *edit = child<QLineEdit>(window, name);
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, step.section(QLatin1Char('='), 1));
        }
    }
}

// Runs DisplayPropertyWindow and drives the window once it is the active modal window. A window
// that the steps leave open is closed, so that a faulty test cannot hang.
inline bool display(Plotvane &control, bool readOnly, const std::function<void(QWidget *)> &drive)
{
    bool leftOpen = false;
    QTimer::singleShot(0, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            qFatal("the property window is not the active modal window");
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the property window did not become active");
        drive(window);
        if (window->isVisible()) {
            leftOpen = true;
            QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection);
        }
    });
    control.DisplayPropertyWindow(readOnly);
    return !leftOpen;
}

} // namespace Vanechart::PropertyWindow
