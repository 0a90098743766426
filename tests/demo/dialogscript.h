// Plotvane Test tests: the program's own modal dialogs (maintenance dialogs, splash window,
// about box, print dialogs) run by a script instead of a modal loop. Each dialog is shown
// without blocking, handed to the next step expected for it, and closed if the step left it
// open; a dialog no step expects is cancelled at once.
#pragma once

#include <Sheetcraft/DialogRunner>
#include <Vanechart/Clock>
#include <Vanechart/frmAbout>

#include <QDialog>
#include <QMetaMethod>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <functional>

class DialogScript
{
public:
    using Step = std::function<void(QDialog &dialog)>;

    DialogScript()
        : m_scope([this](QDialog &dialog) { return run(dialog); })
    { }

    // The next dialog whose objectName (or class name) is name runs step.
    void expect(const QString &name, Step step) { m_steps.enqueue({ name, std::move(step) }); }
    bool finished() const { return m_steps.isEmpty(); }

    // The names of the dialogs run, in order.
    QStringList shown;

private:
    static QString nameOf(const QDialog &dialog)
    {
        return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className())
                                             : dialog.objectName();
    }

    int run(QDialog &dialog)
    {
        const QString name = nameOf(dialog);
        shown.append(name);
        if (m_steps.isEmpty() || m_steps.head().first != name)
            return QDialog::Rejected;
        const Step step = m_steps.dequeue().second;
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        step(dialog);
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    }

    QQueue<std::pair<QString, Step>> m_steps;
    Sheetcraft::DialogRunnerScope m_scope;
};

// Moves on by a second at every reading: the chart control's deferred redraw and the about
// box's self-closing second end at once.
class SteppingClock : public Vanechart::Clock
{
public:
    double now() const override { return m_days += 1.0 / 86400.0; }

private:
    mutable double m_days = 45000.0;
};

// The about box that each showing of a chart control flashes closes at once instead of after a
// second.
class InstantFlash
{
public:
    InstantFlash()
    {
        Vanechart::frmAbout::Platform platform = Vanechart::frmAbout::systemPlatform();
        platform.clock = &m_clock;
        Vanechart::frmAbout::setPlatform(platform);
    }
    ~InstantFlash() { Vanechart::frmAbout::setPlatform(Vanechart::frmAbout::systemPlatform()); }
    InstantFlash(const InstantFlash &) = delete;
    InstantFlash &operator=(const InstantFlash &) = delete;

private:
    SteppingClock m_clock;
};

// Runs what timer's timeout runs, now, instead of waiting for it.
inline void fire(QTimer *timer)
{
    QMetaMethod::fromSignal(&QTimer::timeout).invoke(timer, Qt::DirectConnection);
}
