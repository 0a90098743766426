// Plotvane Test: the controls of the program's dialogs, each with its name and its place.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

template<typename Control, typename... Arguments>
Control *addControl(QWidget *parent, const char *name, const QRect &rect, Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    return control;
}

inline QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QRect &rect)
{
    return addControl<QLabel>(parent, name, rect, text);
}

inline QLineEdit *addTextBox(QWidget *parent, const char *name, const QRect &rect)
{
    return addControl<QLineEdit>(parent, name, rect);
}

// A button that Enter presses only when it has the focus, unless it is made the default.
inline QPushButton *addButton(
    QWidget *parent, const char *name, const QString &caption, const QRect &rect)
{
    auto *button = addControl<QPushButton>(parent, name, rect, caption);
    button->setAutoDefault(false);
    return button;
}

// Widens a label whose text is wider than its designed place, up to the control at its right,
// so that the text is not cut where the font is wider than the one it was designed with.
inline void fitLabel(QLabel *label, int right)
{
    const int wanted = qMin(label->sizeHint().width(), right - label->x());
    if (wanted > label->width())
        label->resize(wanted, label->height());
}

// Centred on the screen the dialog opens on, not on its parent.
inline void centreOnScreen(QWidget *dialog)
{
    if (const QScreen *screen = dialog->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}
