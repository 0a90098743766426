// Plotvane Test: a chart window holding one chart control.
#include "frmchild.h"

#include "frmmdi.h"
#include "programcontext.h"

#include <Vanechart/MemoryPropertyBag>
#include <Vanechart/Plotvane>
#include <Vanechart/PlotvaneFactory>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

const QString newGraphCaption = QStringLiteral("<New Graph>");

// A hidden widget keeps the resize of its last geometry change until it shows; delivered now,
// its layout places its children at once.
void sendPendingResize(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resize(widget->size(), QSize());
    QCoreApplication::sendEvent(widget, &resize);
}

} // namespace

frmChild::frmChild(frmMDI &mdi, QWidget *parent)
    : QWidget(parent)
    , m_mdi(mdi)
    , m_bag(std::make_unique<Vanechart::MemoryPropertyBag>())
{
    setObjectName(QStringLiteral("frmChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/plotvane-test/chart.svg")));
    setWindowTitle(newGraphCaption % QStringLiteral("[*]"));

    // Restored from the form's saved settings like a control placed on a form, so it runs in
    // user mode with its tooltips.
    m_plotvane
        = Vanechart::PlotvaneFactory::create(QStringLiteral("ActivePlotvane.Plotvane"), this);
    m_plotvane->setObjectName(QStringLiteral("Plotvane1"));
    m_plotvane->ReadProperties(*m_bag);
    // The test program tries the zoom, the scrolled bands and task dragging on every chart.
    m_plotvane->setAllowZoom(true);
    m_plotvane->setMinBandHeight(16);
    m_plotvane->setAllowTaskEdit(true);
    // Every change can be taken back, one user action at a time.
    m_plotvane->setUndoEnabled(true);

    // The control always fills the client area.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plotvane);
    connectEvents();
}

frmChild::~frmChild() = default;

void frmChild::setFileName(const QString &name)
{
    m_fileName = name;
    setWindowTitle((name.isEmpty() ? newGraphCaption : name) % QStringLiteral("[*]"));
}

bool frmChild::Dirty() const
{
    return m_plotvane->Dirty();
}

bool frmChild::OpenFile(const QString &sFileName)
{
    setFileName(sFileName);
    const bool read = m_plotvane->OpenFile(sFileName);
    updateModified();
    return read;
}

bool frmChild::SaveFile(const QString &sFileName)
{
    // Named after the file only once it exists, so that a failed save leaves the old name for
    // the next Save.
    const bool written = m_plotvane->Save(sFileName);
    if (written)
        setFileName(sFileName);
    updateModified();
    return written;
}

void frmChild::layOutBeforeShowing()
{
    QWidget *frame = parentWidget();
    // The frame's style gives its borders and title bar, and so the client area's size.
    (frame ? frame : this)->ensurePolished();
    if (frame)
        sendPendingResize(frame);
    sendPendingResize(this);
    sendPendingResize(m_plotvane);
}

void frmChild::updateModified()
{
    setWindowModified(m_plotvane->Dirty());
}

void frmChild::undoStep(bool undo)
{
    QUndoStack *stack = m_plotvane->UndoStack();
    if (undo ? !stack->canUndo() : !stack->canRedo())
        return;
    const QString text = undo ? stack->undoText() : stack->redoText();
    undo ? stack->undo() : stack->redo();
    m_mdi.DisplayMessage((undo ? QStringLiteral("Undo: ") : QStringLiteral("Redo: ")) % text, true);
}

bool frmChild::QueryClose()
{
    if (!Dirty())
        return true;
    const auto answer = m_mdi.context().ui().messageBox(
        QStringLiteral("This graph has been modified. Do you wish to save it?"),
        Vanechart::UiServices::Icon::Question, QStringLiteral("Save?"),
        Vanechart::UiServices::Buttons::YesNoCancel);
    switch (answer) {
    case Vanechart::UiServices::Answer::Yes:
        return m_mdi.SaveFile(this, false);
    case Vanechart::UiServices::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmChild::closeConfirmed()
{
    m_closeConfirmed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void frmChild::closeEvent(QCloseEvent *event)
{
    if (!m_closeConfirmed && !QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Hidden first, so that the main window no longer finds it as the active chart.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->hide();
    hide();
    m_mdi.UpdateMenu();
}

void frmChild::connectEvents()
{
    using Vanechart::Plotvane;
    const auto show = [this](const QString &text, bool erase) {
        return [this, text, erase] { m_mdi.DisplayMessage(text, erase); };
    };
    connect(m_plotvane, &Plotvane::BarClick, this, show(QStringLiteral("Bar Click"), true));
    connect(m_plotvane, &Plotvane::Click, this, show(QStringLiteral("Graph Click"), true));
    connect(m_plotvane, &Plotvane::DrawDone, this, show(QStringLiteral("Drawing Done"), true));
    connect(m_plotvane, &Plotvane::DrawStart, this, show(QStringLiteral("Draw Start"), false));
    connect(m_plotvane, &Plotvane::ItemAdded, this, show(QStringLiteral("Item Added"), true));
    connect(m_plotvane, &Plotvane::ItemRemoved, this, show(QStringLiteral("Item Removed"), true));
    connect(m_plotvane, &Plotvane::MarginClick, this, show(QStringLiteral("Margin Click"), true));
    connect(m_plotvane, &Plotvane::LegendClick, this, [this](qint16 resourceIndex) {
        m_mdi.DisplayMessage(
            QStringLiteral("Legend Click: ") % QString::number(resourceIndex), true);
    });
    connect(
        m_plotvane, &Plotvane::TaskChanged, this, [this](qint16 resourceIndex, qint16 taskIndex) {
            updateModified();
            m_mdi.DisplayMessage(
                QStringLiteral("Task Changed: %1, %2").arg(resourceIndex).arg(taskIndex), true);
        });
    connect(
        m_plotvane, &Plotvane::MouseDown, this, [this](qint16 &button, qint16 &, float &, float &) {
            if (button == 2)
                m_mdi.showGraphMenu(QCursor::pos());
        });
    // Every change of the chart ends in one of these; the window's modified mark follows.
    for (const auto signal : { &Plotvane::DrawDone, &Plotvane::ItemAdded, &Plotvane::ItemRemoved })
        connect(m_plotvane, signal, this, &frmChild::updateModified);
    connect(m_plotvane, &Plotvane::propertyChanged, this, &frmChild::updateModified);
    connect(m_plotvane->UndoStack(), &QUndoStack::indexChanged, this, &frmChild::updateModified);
}
