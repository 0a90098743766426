// Plotvane control: one redraw for a burst of input (library-internal).
#pragma once

#include <QObject>
#include <QTimer>

namespace Vanechart {

class Plotvane;

// Bursts of wheel notches come faster than large charts draw. While a notch is handled (a Hold
// in scope), the view moves at once but its redraw waits for the next turn of the event loop,
// where one redraw serves every notch that came meanwhile. Any redraw in between does for it.
class RedrawLater : public QObject
{
    Q_OBJECT

public:
    // Redraws asked for the control during its lifetime wait.
    class Hold
    {
    public:
        explicit Hold(Plotvane &control);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        Plotvane *m_previous;
    };

    // Redraws the control now, or on the next turn of the event loop while a Hold keeps it.
    static void refresh(Plotvane &control);

private:
    explicit RedrawLater(Plotvane &control);
    static RedrawLater &of(Plotvane &control);

    QTimer m_timer;
};

} // namespace Vanechart
