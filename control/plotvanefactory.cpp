// Plotvane control: creating the control by its programmatic identifier.
#include "plotvanefactory.h"

#include "plotvane.h"

#include <Vanechart/Error>

namespace Vanechart {

namespace {
    constexpr qint32 cannotCreateObject = 429;
}

QString PlotvaneFactory::ProgId()
{
    return QStringLiteral("ActivePlotvane.Plotvane");
}

Plotvane *PlotvaneFactory::create(const QString &progId, QWidget *parent, ControlSite *site)
{
    // Any other identifier, including an empty one, throws before anything is allocated; a
    // differently cased "activeplotvane.plotvane" still matches because the comparison ignores
    // case.
    if (progId.compare(ProgId(), Qt::CaseInsensitive) != 0)
        throw Error(
            cannotCreateObject, QStringLiteral("Cannot create a control named '%1'").arg(progId));
    return new Plotvane(parent, site);
}

} // namespace Vanechart
