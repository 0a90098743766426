// Plotvane control: keyboard access to the bars, and the focus frame that marks the chosen one.
#include "plotvane.h"

#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "barnavigation_p.h"
#include "plotvane_p.h"
#include "plotvaneaccessible_p.h"

#include <Vanechart/ImageSurface>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <optional>

namespace Vanechart {

namespace {

// A widget over the picture: the frame is seen on screen only, never in Image, an export or a
// print, and a control nobody tabs into looks as it always did.
class FocusFrame : public QWidget
{
public:
    FocusFrame(QWidget *parent, PlotvanePrivate &d)
        : QWidget(parent)
        , m_d(d)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("focusFrame"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_d.q->hasFocus() || !m_d.focusFrameShown || m_d.FocusResource == 0)
            return;
        // A bar without area (cut at the plot's end, or never drawn) still gets a visible frame.
        QRect drawn = m_d.barRect(m_d.FocusResource, m_d.FocusTask).normalized();
        // The frame goes round the raised style's back face too, which lies up and right.
        const int depth = PlotLayout::depthFor(m_d.props);
        drawn.adjust(0, -depth, depth, 0);
        const QRectF frame = m_d.toWidget(drawn).adjusted(-3, -3, 3, 3);
        QPainter painter(this);
        // A light ring under the highlight keeps the frame visible on dark and light bars alike.
        painter.setPen(QPen(Qt::white, 4));
        painter.drawRect(frame);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(frame);
    }

private:
    PlotvanePrivate &m_d;
};

// The keyboard's way through the bars, over the control's state; made for each event it handles.
class BarKeys
{
public:
    explicit BarKeys(PlotvanePrivate *d)
        : m_d(d)
    { }

    void focusIn(Qt::FocusReason reason)
    {
        if (!byKeyboard(reason))
            return;
        m_d->focusFrameShown = true;
        // Tabbing in shows where the arrow keys start. The tooltip waits until the focus
        // change is complete: one shown while it runs is hidden again by it.
        if (m_d->taskAt(m_d->FocusResource, m_d->FocusTask))
            focusBar(m_d->FocusResource, m_d->FocusTask, false);
        else
            focusFirstBar(false);
        PlotvanePrivate *const d = m_d;
        QMetaObject::invokeMethod(
            d->q,
            [d] {
                if (d->q->hasFocus() && d->FocusResource > 0)
                    BarKeys(d).showTip();
            },
            Qt::QueuedConnection);
    }

    void focusOut(Qt::FocusReason reason)
    {
        // A dialog or menu on top takes the focus only for a while; the frame comes back
        // with it.
        if (!leavesForAWhile(reason))
            m_d->focusFrameShown = false;
        m_d->focusFrame->update();
    }

    bool keyPressed(const QKeyEvent &key)
    {
        if (key.modifiers() & ~Qt::KeypadModifier)
            return false;
        const bool arrow = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right
            || key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
        if (arrow && !m_d->focusFrameShown) {
            // The first arrow only shows where the keys are; nothing moves unseen.
            m_d->focusFrameShown = true;
            if (m_d->taskAt(m_d->FocusResource, m_d->FocusTask))
                focusBar(m_d->FocusResource, m_d->FocusTask);
            else
                focusFirstBar();
            return m_d->FocusResource > 0;
        }
        if (!m_d->focusFrameShown)
            return false;
        switch (key.key()) {
        case Qt::Key_Left:
            return moveWithin(-1);
        case Qt::Key_Right:
            return moveWithin(1);
        case Qt::Key_Up:
            return moveAcross(-1);
        case Qt::Key_Down:
            return moveAcross(1);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!m_d->taskAt(m_d->FocusResource, m_d->FocusTask))
                return false;
            Q_EMIT m_d->q->BarClick(qint16(m_d->FocusResource), qint16(m_d->FocusTask));
            return true;
        default:
            return false;
        }
    }

    // Any key hides a tooltip, so one that leaves the frame where it is shows it again.
    void showTip()
    {
        const int resource = m_d->FocusResource;
        const int task = m_d->FocusTask;
        const QRectF bar = m_d->toWidget(m_d->barRect(resource, task).normalized());
        const QPoint below = bar.bottomLeft().toPoint() + QPoint(0, 6);
        const std::shared_ptr<pvnTaskEl> focused = m_d->taskAt(resource, task);
        const QString tip = focused ? ChartEngine::TaskToolTip(m_d->context(),
                                *m_d->resources()->Item(qint16(resource)), *focused)
                                    : QString();
        QToolTip::showText(m_d->q->mapToGlobal(below), tip, m_d->q, bar.toAlignedRect());
    }

private:
    static bool byKeyboard(Qt::FocusReason reason)
    {
        return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
    }

    static bool leavesForAWhile(Qt::FocusReason reason)
    {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason;
    }

    BarNavigation navigation() const { return BarNavigation(m_d->resources().get()); }

    // Arrow keys are the chart's own once it has a bar; before one is marked they mark the first.
    bool startFromFirst()
    {
        if (m_d->taskAt(m_d->FocusResource, m_d->FocusTask))
            return false;
        focusFirstBar();
        return true;
    }

    bool moveWithin(int step)
    {
        if (startFromFirst())
            return m_d->FocusResource > 0;
        return moveTo(navigation().within({ m_d->FocusResource, m_d->FocusTask }, step));
    }

    // To the nearest resource in that direction that has bars, onto its bar nearest in x.
    bool moveAcross(int step)
    {
        if (startFromFirst())
            return m_d->FocusResource > 0;
        const PlotvanePrivate *d = m_d;
        return moveTo(navigation().across({ m_d->FocusResource, m_d->FocusTask }, step,
            [d](int resource, int task) { return d->barRect(resource, task); }));
    }

    // Past the last bar that way the frame stays, and its tooltip shows again.
    bool moveTo(std::optional<BarNavigation::Bar> bar)
    {
        if (bar)
            focusBar(bar->resource, bar->task);
        else
            showTip();
        return true;
    }

    void focusFirstBar(bool tip = true)
    {
        m_d->FocusResource = 0;
        m_d->FocusTask = 0;
        if (const BarNavigation::Bar first = navigation().first(); first.resource > 0) {
            focusBar(first.resource, first.task, tip);
            return;
        }
        m_d->focusFrame->update();
    }

    void focusBar(int resource, int task, bool tip = true)
    {
        m_d->scrollIntoView(resource);
        m_d->FocusResource = resource;
        m_d->FocusTask = task;
        m_d->focusFrame->update();
        if (tip)
            showTip();
        Plotvane *const q = m_d->q;
        if (!QAccessible::isActive() || !q->hasFocus())
            return;
        const auto *chart
            = dynamic_cast<PlotvaneAccessible *>(QAccessible::queryAccessibleInterface(q));
        if (QAccessibleInterface *item = chart ? chart->item(resource, task) : nullptr) {
            QAccessibleEvent focus(item, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    PlotvanePrivate *const m_d;
};

} // namespace

void PlotvanePrivate::setUpKeyboard()
{
    PlotvaneAccessible::installFactory();
    // Only Tab brings the focus: a click on the chart is the host's, as it always was.
    q->setFocusPolicy(Qt::TabFocus);
    focusFrame = new FocusFrame(q, *this);
    focusFrame->setGeometry(q->rect());
    focusFrame->raise();
    QObject::connect(q, &Plotvane::DrawDone, q, [this] { chartRedrawn(); });
}

bool PlotvanePrivate::keyPressed(const QKeyEvent &key)
{
    return BarKeys(this).keyPressed(key);
}

void PlotvanePrivate::focusGained(Qt::FocusReason reason)
{
    BarKeys(this).focusIn(reason);
}

void PlotvanePrivate::focusLost(Qt::FocusReason reason)
{
    BarKeys(this).focusOut(reason);
}

void PlotvanePrivate::chartRedrawn()
{
    if (FocusResource > 0 && !taskAt(FocusResource, FocusTask)) {
        FocusResource = 0;
        FocusTask = 0;
    }
    focusFrame->update();
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(q);
    if (!chart)
        return;
    const QString name = chart->text(QAccessible::Name);
    if (name != accessibleName) {
        accessibleName = name;
        QAccessibleEvent changed(q, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    const QString description = chart->text(QAccessible::Description);
    if (description != accessibleDescription) {
        accessibleDescription = description;
        QAccessibleEvent changed(q, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // Bands and bars may have come, gone or moved.
    QAccessibleEvent reorder(q, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

} // namespace Vanechart
