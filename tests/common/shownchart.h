// Test support: a shown control with a small chart, reached by Tab from a line edit before it.
#pragma once

#include "plotvane_p.h"

#include <Vanechart/Plotvane>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/pvnTaskEl>
#include <Vanechart/RecordingUiServices>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace Vanechart {

// On an axis from 0 to 100: Alpha with "First" (10-30) and an undescribed task (40-60), Bravo
// without tasks, Charlie with "Third" (35-55) and "Early" (0-5), the later one added first.
struct ShownChart
{
    RecordingUiServices ui;
    UiServicesScope scope { &ui };
    QWidget host;
    QLineEdit *before = new QLineEdit(&host);
    Plotvane *control = new Plotvane(&host);

    ShownChart()
    {
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(before);
        layout->addWidget(control);
        control->setMinimumSize(400, 300);
        auto alpha = control->Resources()->Add(QStringLiteral("Alpha"), 0xFF);
        alpha->Tasks()->Add(10, 30, QStringLiteral("First"));
        alpha->Tasks()->Add(40, 60);
        control->Resources()->Add(QStringLiteral("Bravo"), 0xFF00);
        auto charlie = control->Resources()->Add(QStringLiteral("Charlie"), 0xFF0000);
        charlie->Tasks()->Add(35, 55, QStringLiteral("Third"));
        charlie->Tasks()->Add(0, 5, QStringLiteral("Early"));
        host.show();
        activate();
        // The deferred redraw after the first resize is not waited for.
        control->Refresh();
    }

    PlotvanePrivate *d() const { return PlotvanePrivate::get(control); }
    pvnTaskEl &task(int r, int t) const { return *control->Resources()->Item(r)->Tasks()->Item(t); }

    // The bar's front face on screen, as recorded in device pixels when it was last drawn.
    QRect globalBar(int r, int t) const
    {
        const pvnTaskEl &bar = task(r, t);
        const qreal ratio = control->devicePixelRatioF();
        const QPointF topLeft = QPointF(bar.BarLeft(), bar.BarTop()) / ratio;
        const QSizeF size
            = QSizeF(bar.BarRight() - bar.BarLeft(), bar.BarBottom() - bar.BarTop()) / ratio;
        return QRect(control->mapToGlobal(topLeft).toPoint(), size.toSize());
    }

    // Tabs from the line edit into the chart.
    bool tabIn()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        return control->hasFocus();
    }

private:
    void activate()
    {
        host.activateWindow();
        if (!QTest::qWaitForWindowActive(&host))
            qWarning("the chart's window did not become active");
    }
};

} // namespace Vanechart
