// Plotvane chart model: the chart's font description.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

// A font description shared by reference: the control, its drawing surface and the resource
// collection's settings copy all hold the same object, so a change through one is seen by all.
// Bold and Weight are tied as in classic font objects: Bold sets the weight to 700 or 400, and a
// weight of 550 or more reads as bold.
class VANECHART_EXPORT ChartFont
{
public:
    ChartFont();
    static std::shared_ptr<ChartFont> create(const QString &name = QStringLiteral("Arial"),
                                             double size = 8.25);

    QString Name() const { return m_name; }
    void setName(const QString &name);
    // Size in points. Refuses (error 380) a size that is not a finite number in (0, 2048].
    double Size() const { return m_size; }
    void setSize(double size);
    bool Bold() const { return m_weight >= 550; }
    void setBold(bool bold);
    bool Italic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }
    bool Underline() const { return m_underline; }
    void setUnderline(bool underline) { m_underline = underline; }
    bool Strikethrough() const { return m_strikethrough; }
    void setStrikethrough(bool strikethrough) { m_strikethrough = strikethrough; }
    // Weight 0 to 1000 (400 normal, 700 bold); refuses (error 380) anything else.
    qint32 Weight() const { return m_weight; }
    void setWeight(qint32 weight);

    // Copies every attribute of other into this object (the object itself stays shared).
    void assign(const ChartFont &other);
    bool operator==(const ChartFont &other) const;

private:
    QString m_name;
    double m_size;
    qint32 m_weight;
    bool m_italic;
    bool m_underline;
    bool m_strikethrough;
};

} // namespace Vanechart
