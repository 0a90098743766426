// Plotvane control: what the control asks of the container it is placed in.
#include "controlsite.h"

#include "chartfont.h"

#include <QApplication>
#include <QFont>

namespace Vanechart {

ControlSite::~ControlSite() = default;

ControlSite *ControlSite::defaultSite()
{
    static DefaultControlSite site;
    return &site;
}

bool DefaultControlSite::UserMode() const
{
    return true;
}

std::shared_ptr<ChartFont> DefaultControlSite::AmbientFont() const
{
    auto font = ChartFont::create();
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return font;
    const QFont app = QApplication::font();
    font->setName(app.family());
    const double points = app.pointSizeF();
    if (points > 0 && points <= 2048)
        font->setSize(points);
    // QFont weights run 1..1000 like the classic ones since Qt 6.
    font->setWeight(qBound(0, int(app.weight()), 1000));
    font->setItalic(app.italic());
    font->setUnderline(app.underline());
    font->setStrikethrough(app.strikeOut());
    return font;
}

void DefaultControlSite::PropertyChanged(const QString &) { }

} // namespace Vanechart
