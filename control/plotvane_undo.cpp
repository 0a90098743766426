// Plotvane control: the undo history of the chart it shows.
#include "plotvane_p.h"

#include "charthistory_p.h"

#include <QKeyEvent>
#include <QUndoStack>

namespace Vanechart {

bool PlotvanePrivate::undoKey(const QKeyEvent &key)
{
    // Keys in the middle of a drag belong to the drag; a host's shortcut for the same keys wins
    // (the control does not claim them before shortcuts are looked up).
    if (!allowTaskEdit || drag.state() != BarDrag::State::Idle)
        return false;
    ChartHistory &history = document->history();
    if (!history.isEnabled())
        return false;
    if (key.matches(QKeySequence::Undo)) {
        history.undo();
        return true;
    }
    if (key.matches(QKeySequence::Redo)) {
        history.redo();
        return true;
    }
    return false;
}

QUndoStack *Plotvane::UndoStack() const
{
    ChartHistory &history = d->document->history();
    history.setEnabled(true);
    return history.stack();
}

bool Plotvane::UndoEnabled() const
{
    return d->document->history().isEnabled();
}

void Plotvane::setUndoEnabled(bool value)
{
    d->document->history().setEnabled(value);
}

void Plotvane::beginChange(const QString &text)
{
    d->document->history().beginChange(text);
}

void Plotvane::endChange()
{
    d->document->history().endChange();
}

} // namespace Vanechart
