// Plotvane chart model: the chart's font description.
#include "chartfont.h"

#include "chartrecorder_p.h"
#include "vanecharterror.h"

#include <cmath>

namespace Vanechart {

// The recorder pointer is left null by its in-class initializer, so a new font records nothing
// until a resource collection hands it one.
ChartFont::ChartFont()
    : m_name(QStringLiteral("Arial"))
    , m_size(8.25)
    , m_weight(400)
    , m_italic(false)
    , m_underline(false)
    , m_strikethrough(false)
{
}

// Copies the six attributes but not the recorder, so the copy records nothing and shares nothing
// with `other`.
ChartFont::ChartFont(const ChartFont &other)
    : m_name(other.m_name)
    , m_size(other.m_size)
    , m_weight(other.m_weight)
    , m_italic(other.m_italic)
    , m_underline(other.m_underline)
    , m_strikethrough(other.m_strikethrough)
{
}

ChartFont &ChartFont::operator=(const ChartFont &other)
{
    // Equal attributes return here before any notice, so assigning an equal font, or a font to
    // itself, adds no step to the history.
    if (*this == other)
        return *this;
    // The recorder stays: it belongs to the chart holding this object, not to the attributes.
    if (m_recorder)
        m_recorder->fontChanging(*this);
    // One notice before any field is written covers the whole assignment, and the recorder can
    // still read every old attribute.
    m_name = other.m_name;
    m_size = other.m_size;
    m_weight = other.m_weight;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_strikethrough = other.m_strikethrough;
    return *this;
}

// Only a real change reaches the history: rewriting a value is no step.
template<typename T> void ChartFont::write(T &field, const T &value)
{
    if (field == value)
        return;
    if (m_recorder)
        m_recorder->fontChanging(*this);
    // Written after the notice, so the recorder saw the old value.
    field = value;
}

std::shared_ptr<ChartFont> ChartFont::create(const QString &name, double size)
{
    auto font = std::make_shared<ChartFont>();
    // The name is set before the size, so a size that setSize() refuses throws here and the new
    // font is dropped with its owner.
    font->setName(name);
    font->setSize(size);
    return font;
}

void ChartFont::setName(const QString &name)
{
    write(m_name, name);
}

void ChartFont::setSize(double size)
{
    if (!std::isfinite(size) || size <= 0 || size > 2048)
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    // NaN and infinities fail isfinite; a refused size throws before write(), leaving both the
    // field and the history untouched.
    write(m_size, size);
}

void ChartFont::setBold(bool bold)
{
    // Not a toggle on the current weight: setBold(true) on weight 600, already bold, still
    // rewrites it to 700, and setBold(false) on 500 writes 400; each is a recorded change.
    write(m_weight, bold ? 700 : 400);
}

void ChartFont::setItalic(bool italic)
{
    write(m_italic, italic);
}

void ChartFont::setUnderline(bool underline)
{
    write(m_underline, underline);
}

void ChartFont::setStrikethrough(bool strikethrough)
{
    write(m_strikethrough, strikethrough);
}

void ChartFont::setWeight(qint32 weight)
{
    if (weight < 0 || weight > 1000)
        throw Error::invalidPropertyValue(QStringLiteral("Invalid property value"));
    // Both bounds are accepted: 0 and 1000 are valid weights.
    write(m_weight, weight);
}

void ChartFont::assign(const ChartFont &other)
{
    *this = other;
}

bool ChartFont::operator==(const ChartFont &other) const
{
    // Sizes compare exactly as doubles; setSize() never stores NaN, so a font always equals
    // itself.
    return m_name == other.m_name && m_size == other.m_size && m_weight == other.m_weight
        && m_italic == other.m_italic && m_underline == other.m_underline
        && m_strikethrough == other.m_strikethrough;
}

} // namespace Vanechart
