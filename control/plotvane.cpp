// Plotvane control: the Gantt-chart widget a host places on a window.
#include "plotvane.h"

#include "chartchecks_p.h"
#include "chartengine_p.h"
#include "chartlayout_p.h"
#include "charthistory_p.h"
#include "vanechartclock.h"
#include "controlsite.h"
#include "memorypropertybag.h"
#include "plotvane_p.h"

#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/FileOps>
#include <Vanechart/ImageSurface>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTextCol>
#include <Vanechart/UiServices>

#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QtMath>
#include <cmath>
#include <type_traits>

namespace Vanechart {

namespace {

    // The control's picture surface: paints the retained image and nothing else. Pointer events
    // pass through to the control itself.
    class ScreenWidget : public QWidget
    {
    public:
        ScreenWidget(QWidget *parent, const ImageSurface &surface)
            : QWidget(parent)
            , m_surface(surface)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setAttribute(Qt::WA_OpaquePaintEvent);
        }

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            QPainter painter(this);
            const qreal ratio = m_surface.devicePixelRatio();
            if (ratio == 1) {
                painter.drawImage(event->rect(), m_surface.image(), event->rect());
                return;
            }
            // The picture holds device pixels: one of them for each on screen.
            const QRectF area(event->rect());
            painter.drawImage(area, m_surface.image(),
                QRectF(area.topLeft() * ratio, area.size() * ratio));
        }

    private:
        const ImageSurface &m_surface;
    };

    // Device pixels covering `pixels` widget pixels at `ratio`.
    int devicePixels(int pixels, qreal ratio)
    {
        return ratio == 1 ? pixels : qCeil(pixels * ratio);
    }

    // A newly placed control is 2160 x 1545 twips.
    constexpr QSize newControlSize(144, 103);

} // namespace

PlotvanePrivate::PlotvanePrivate(Plotvane *q, ControlSite *site)
    : q(q)
    , site(site ? site : ControlSite::defaultSite())
    , clock(Clock::system())
    , document(std::make_unique<ChartDocument>())
    , props(document->properties())
    , surface(std::make_unique<ImageSurface>(newControlSize.width(), newControlSize.height()))
{
    QObject::connect(document.get(), &ChartDocument::settingChanged, q,
        [this](const QString &name) { settingChanged(name); });
    QObject::connect(
        document.get(), &ChartDocument::resourcesReplaced, q, [this] { connectResources(); });
    // A step taken back or again shows at once, as an edit through the control does.
    QObject::connect(&document->history(), &ChartHistory::restored, q, [q] { q->Refresh(); });
    Timer2.setInterval(200);
    Timer1.setInterval(200);
}

PlotvanePrivate::~PlotvanePrivate() = default;

bool PlotvanePrivate::userMode() const
{
    return site->UserMode();
}

void PlotvanePrivate::notify(const QString &name)
{
    site->PropertyChanged(name);
    Q_EMIT q->propertyChanged(name);
}

void PlotvanePrivate::settingChanged(const QString &name)
{
    // Several settings changed at once: the caller draws and tells what it needs to.
    if (name.isEmpty())
        return;
    if (name == QLatin1String("DoUpdate")) {
        // Drawing resumes with a redraw only when it was off.
        if (props.DoUpdate && !LastDoUpdate)
            q->Refresh();
        LastDoUpdate = props.DoUpdate;
    } else {
        if (name == QLatin1String("BackColor"))
            surface->setBackColor(props.BackColor);
        else if (name == QLatin1String("TextColor"))
            surface->setPenColor(props.TextColor);
        else if (name == QLatin1String("Font"))
            surface->setFont(props.Font);
        q->Refresh();
    }
    notify(name);
}

void PlotvanePrivate::disconnectResources()
{
    for (const QMetaObject::Connection &connection : std::as_const(resourceConnections))
        QObject::disconnect(connection);
    resourceConnections.clear();
}

void PlotvanePrivate::connectResources()
{
    disconnectResources();
    ++barsGeneration;
    const std::shared_ptr<pvnRsrcCol> held = resources();
    if (!held)
        return;
    const pvnRsrcCol *chart = held.get();
    // An edit made through a view of the chart (the item model) shows in every control on it.
    resourceConnections.append(
        QObject::connect(chart, &pvnRsrcCol::ChartEdited, q, [this] { q->Refresh(); }));
    // The chart is redrawn before the host hears of the change.
    resourceConnections.append(QObject::connect(chart, &pvnRsrcCol::ItemAdded, q, [this] {
        q->Refresh();
        Q_EMIT q->ItemAdded();
    }));
    resourceConnections.append(QObject::connect(chart, &pvnRsrcCol::ItemRemoved, q, [this] {
        q->Refresh();
        Q_EMIT q->ItemRemoved();
    }));
    // Bars recorded earlier count in hit tests until drawn anew, so resources and tasks coming
    // and going change what lies under the pointer, even while nothing is drawn.
    const auto changed = [this] { ++barsGeneration; };
    resourceConnections << QObject::connect(chart, &pvnRsrcCol::ResourceInserted, q, changed)
                        << QObject::connect(chart, &pvnRsrcCol::ResourceRemoved, q, changed)
                        << QObject::connect(chart, &pvnRsrcCol::TaskInserted, q, changed)
                        << QObject::connect(chart, &pvnRsrcCol::TaskRemoved, q, changed)
                        << QObject::connect(chart, &pvnRsrcCol::TasksReplaced, q, changed);
}

void PlotvanePrivate::InitProperties()
{
    try {
        if (!resources())
            document->setResources(pvnRsrcCol::create());
        if (!categories())
            document->setCategories(pvnCategoryCol::create());
        // Every field takes the default of a new control; the font is the container's.
        ChartProperties defaults;
        defaults.Font = site->AmbientFont();
        surface->setBackColor(defaults.BackColor);
        surface->setFont(defaults.Font);
        surface->setPenColor(defaults.TextColor);
        document->restoreProperties(defaults);
        BuildSampleChart();
    } catch (const Error &error) {
        reportError(error, QStringLiteral("UserControl_InitProperties"));
    }
}

void PlotvanePrivate::ResetSeriesProps()
{
    document->ResetSeriesProps();
}

void PlotvanePrivate::resized()
{
    if (InResize)
        return;
    InResize = true;
    Drawing = true;
    const QSize size = q->size();
    picScreen->setGeometry(0, 0, size.width(), size.height());
    placeSurface(size);
    surface->Clear();
    surface->Present();
    // The blank surface has no bands to scroll; the deferred redraw places the bar anew.
    scrollBar->hide();
    Q_EMIT q->Resize();
    LastResize = clock->now();
    Timer2.start();
    InResize = false;
}

void PlotvanePrivate::placeSurface(const QSize &size)
{
    // The chart is drawn in the screen's device pixels, so that it is as sharp as the rest of
    // the window; its fonts grow with the ratio and the layout with them.
    const qreal ratio = q->devicePixelRatioF();
    surface->setDevicePixelRatio(ratio);
    surface->Move(
        0, 0, devicePixels(size.width(), ratio), devicePixels(size.height(), ratio));
}

void PlotvanePrivate::timer2Tick()
{
    // The clock has whole seconds, so this waits for its reading to change after the resize.
    if (userMode() && std::abs(clock->now() - LastResize) * 1000000.0 < 1.0)
        return;
    Timer2.stop();
    Drawing = true;
    q->Refresh();
    Drawing = false;
}

Plotvane::Plotvane(QWidget *parent, ControlSite *site)
    : QWidget(parent)
    , d(std::make_unique<PlotvanePrivate>(this, site))
{
    resize(newControlSize);
    d->picScreen = new ScreenWidget(this, *d->surface);
    d->picScreen->setObjectName(QStringLiteral("picScreen"));
    d->picScreen->setGeometry(rect());
    d->surface->setPresentHandler([this] { d->picScreen->update(); });
    QObject::connect(&d->Timer2, &QTimer::timeout, this, [this] { d->timer2Tick(); });
    d->setUpPointer();
    d->setUpKeyboard();
    d->scrollBar = new QScrollBar(Qt::Vertical, this);
    d->scrollBar->setObjectName(QStringLiteral("bandScrollBar"));
    d->scrollBar->hide();
    d->connectResources();
    QObject::connect(
        d->scrollBar, &QScrollBar::valueChanged, this,
        [this](int value) { d->bandsMoved(d->bands.scrollTo(value)); });
    // A control placed without a site is a run-time control restored from an empty saved form,
    // so it behaves as one read with no entries (the bar tooltip included); a site's container
    // reads the saved properties itself when it restores a form.
    if (site) {
        d->InitProperties();
    } else {
        MemoryPropertyBag empty;
        ReadProperties(empty);
    }
}

Plotvane::~Plotvane()
{
    d->disconnectResources();
    d->surface->setPresentHandler({});
    d->surface->setToolTipHandler({});
}

QSize Plotvane::sizeHint() const
{
    return newControlSize;
}

ColorValue Plotvane::BackColor() const
{
    return d->props.BackColor;
}

void Plotvane::setBackColor(ColorValue value)
{
    ChartChecks::Enforce(d->document->setBackColor(value));
}

ColorValue Plotvane::TextColor() const
{
    return d->props.TextColor;
}

void Plotvane::setTextColor(ColorValue value)
{
    ChartChecks::Enforce(d->document->setTextColor(value));
}

QString Plotvane::GraphTitle() const
{
    return d->props.GraphTitle;
}

void Plotvane::setGraphTitle(const QString & value)
{
    ChartChecks::Enforce(d->document->setGraphTitle(value));
}

QString Plotvane::XAxisName() const
{
    return d->props.XAxisName;
}

void Plotvane::setXAxisName(const QString & value)
{
    ChartChecks::Enforce(d->document->setXAxisName(value));
}

qint16 Plotvane::DecimalPlaces() const
{
    return d->props.DecimalPlaces;
}

void Plotvane::setDecimalPlaces(qint16 value)
{
    ChartChecks::Enforce(d->document->setDecimalPlaces(value));
}

double Plotvane::MaxX() const
{
    return d->props.MaxX;
}

void Plotvane::setMaxX(double value)
{
    ChartChecks::Enforce(d->document->setMaxX(value));
}

double Plotvane::MinX() const
{
    return d->props.MinX;
}

void Plotvane::setMinX(double value)
{
    ChartChecks::Enforce(d->document->setMinX(value));
}

double Plotvane::IncrementHorz() const
{
    return d->props.IncrementHorz;
}

void Plotvane::setIncrementHorz(double value)
{
    ChartChecks::Enforce(d->document->setIncrementHorz(value));
}

bool Plotvane::ShowLegend() const
{
    return d->props.ShowLegend;
}

void Plotvane::setShowLegend(bool value)
{
    ChartChecks::Enforce(d->document->setShowLegend(value));
}

ColorValue Plotvane::ShadowColor() const
{
    return d->props.ShadowColor;
}

void Plotvane::setShadowColor(ColorValue value)
{
    ChartChecks::Enforce(d->document->setShadowColor(value));
}

ColorValue Plotvane::GridColor() const
{
    return d->props.GridColor;
}

void Plotvane::setGridColor(ColorValue value)
{
    ChartChecks::Enforce(d->document->setGridColor(value));
}

qint32 Plotvane::Mode() const
{
    return d->props.Mode;
}

void Plotvane::setMode(qint32 value)
{
    ChartChecks::Enforce(d->document->setMode(value));
}

qint32 Plotvane::GridMode() const
{
    return d->props.GridMode;
}

void Plotvane::setGridMode(qint32 value)
{
    ChartChecks::Enforce(d->document->setGridMode(value));
}

bool Plotvane::UseAxisText() const
{
    return d->props.UseAxisText;
}

void Plotvane::setUseAxisText(bool value)
{
    ChartChecks::Enforce(d->document->setUseAxisText(value));
}

bool Plotvane::DateAxis() const
{
    return d->props.DateAxis;
}

void Plotvane::setDateAxis(bool value)
{
    ChartChecks::Enforce(d->document->setDateAxis(value));
}

bool Plotvane::DoUpdate() const
{
    return d->props.DoUpdate;
}

void Plotvane::setDoUpdate(bool value)
{
    ChartChecks::Enforce(d->document->setDoUpdate(value));
}

bool Plotvane::Dirty() const
{
    return d->document->Dirty();
}

void Plotvane::setDirty(bool value)
{
    d->document->setDirty(value);
}

QImage Plotvane::Image() const
{
    QImage picture = d->surface->image();
    if (const qreal ratio = d->surface->devicePixelRatio(); ratio != 1)
        picture.setDevicePixelRatio(ratio);
    return picture;
}

std::shared_ptr<ChartFont> Plotvane::Font() const
{
    return d->props.Font;
}

void Plotvane::setFont(const std::shared_ptr<ChartFont> &value)
{
    ChartChecks::Enforce(d->document->setFont(value));
}

std::shared_ptr<pvnRsrcCol> Plotvane::Resources() const
{
    return d->resources();
}

void Plotvane::setResources(const std::shared_ptr<pvnRsrcCol> &resources)
{
    d->document->setResources(resources);
}

std::shared_ptr<pvnCategoryCol> Plotvane::Categories() const
{
    return d->categories();
}

void Plotvane::setCategories(const std::shared_ptr<pvnCategoryCol> &categories)
{
    d->document->setCategories(categories);
}

std::shared_ptr<pvnTextCol> Plotvane::AxisLabels() const
{
    return d->document->axisLabels();
}

void Plotvane::setAxisLabels(const std::shared_ptr<pvnTextCol> &labels)
{
    d->document->setAxisLabels(labels);
}

void Plotvane::Refresh()
{
    // Settings being taken over are drawn once, by whoever asked for them.
    if (!d->props.DoUpdate || d->document->transferringSettings())
        return;
    ++d->barsGeneration;
    // Within a redraw already: a view cut by new axis ends changes without drawing again.
    if (d->view.fit())
        Q_EMIT ViewChanged();
    d->Drawing = true;
    if (!d->Printing)
        Q_EMIT DrawStart();
    UiServices *const ui = UiServices::current();
    ui->setBusyPointer(true);
    ChartContext ctx = d->context();
    const bool onScreen = !d->wholeChart && !d->SavedSurfaceSize.isValid();
    if (!onScreen)
        ctx.bars = &d->paperBars;
    ErrorReports reports = ChartEngine::Draw(ctx);
    if (onScreen) {
        try {
            d->placeScrollBar(PlotLayout::measure(ctx));
        } catch (...) {
            reports.append(currentErrorReport(QStringLiteral("Refresh")));
        }
    }
    // The reports come while the pointer is busy, as when each stage showed its own.
    reportErrors(reports);
    ui->setBusyPointer(false);
    if (!d->Printing)
        Q_EMIT DrawDone();
    d->Drawing = false;
}


void Plotvane::SetMinMaxX(qint32 lMinX, qint32 lMaxX)
{
    // Both ends at once, drawn once and not told to the site.
    ChartChecks::Enforce(d->document->setRange(lMinX, lMaxX));
    Refresh();
}

bool Plotvane::OpenFile(const QString &sFileName)
{
    bool result = false;
    try {
        result = d->document->OpenFile(sFileName);
        Refresh();
    } catch (const Error &error) {
        reportError(error, QStringLiteral("OpenFile"));
        Refresh();
    }
    return result;
}

bool Plotvane::ReadChart(const std::function<bool(pvnRsrcCol &, pvnCategoryCol &)> &read)
{
    if (!d->document->ReadChart(read))
        return false;
    Refresh();
    return true;
}

bool Plotvane::Save(const QString &sFileName)
{
    return d->document->Save(sFileName);
}

void Plotvane::AmbientChanged(const QString &name)
{
    if (name.compare(QLatin1String("UIDead"), Qt::CaseInsensitive) == 0)
        return;
    Refresh();
}

void Plotvane::Terminate()
{
    d->document->setResources(nullptr);
}

void Plotvane::setClock(Clock *clock)
{
    d->clock = clock ? clock : Clock::system();
}

bool Plotvane::event(QEvent *event)
{
    if (d->gesture(event))
        return true;
    // Keys the chart uses while zooming or editing come to it before a window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (d->isZoomKey(*key) || d->isEditKey(*key)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        const QString tip = d->surface->ToolTipText();
        auto *help = static_cast<QHelpEvent *>(event);
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    // Moved to a screen of another pixel ratio: drawn anew for it, as after a resize. A surface
    // fitted to a printed page keeps its size until it is restored.
    if (event->type() == QEvent::ScreenChangeInternal && !d->SavedSurfaceSize.isValid()
        && devicePixelRatioF() != d->surface->devicePixelRatio())
        d->resized();
    return QWidget::event(event);
}

void Plotvane::resizeEvent(QResizeEvent *event)
{
    d->focusFrame->setGeometry(rect());
    QWidget::resizeEvent(event);
    d->resized();
}

void Plotvane::mousePressEvent(QMouseEvent *event)
{
    d->mouseEvent(*event);
}

void Plotvane::mouseDoubleClickEvent(QMouseEvent *event)
{
    d->mouseEvent(*event);
}

void Plotvane::mouseMoveEvent(QMouseEvent *event)
{
    d->mouseEvent(*event);
}

void Plotvane::mouseReleaseEvent(QMouseEvent *event)
{
    d->mouseEvent(*event);
}

void Plotvane::keyPressEvent(QKeyEvent *event)
{
    if (!d->editKey(*event) && !d->undoKey(*event) && !d->zoomKey(*event)
        && !d->scrollKey(*event) && !d->keyPressed(*event))
        QWidget::keyPressEvent(event);
}

void Plotvane::focusInEvent(QFocusEvent *event)
{
    d->focusGained(event->reason());
    QWidget::focusInEvent(event);
}

void Plotvane::focusOutEvent(QFocusEvent *event)
{
    d->focusLost(event->reason());
    QWidget::focusOutEvent(event);
}

} // namespace Vanechart
