// Plotvane chart model: the chart's font description.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <memory>

namespace Vanechart {

class ChartRecorder;

/**
 * A font description shared by reference: the control, its drawing surface and the resource
 * collection's settings copy all hold the same object, so a change through one is seen by all.
 * Bold and Weight are tied as in classic font objects: Bold sets the weight to 700 or 400, and a
 * weight of 550 or more reads as bold. Changing a font fires no event; the control draws the
 * change at its next redraw. A chart that keeps an undo history records each change of its font's
 * attributes.
 */
class VANECHART_EXPORT ChartFont
{
public:
    /** Arial, 8.25 points, weight 400, no italic, underline or strikethrough. */
    ChartFont();
    /**
     * A new shared font of the name and size (in points) given, otherwise as ChartFont().
     * @throws Error 380 "Invalid property value" for a size setSize() refuses.
     */
    static std::shared_ptr<ChartFont> create(const QString &name = QStringLiteral("Arial"),
                                             double size = 8.25);
    /** A font with `other`'s attributes, shared with nobody. */
    ChartFont(const ChartFont &other);
    /** Same as assign(). */
    ChartFont &operator=(const ChartFont &other);

    /** The font family's name; any text is accepted (an unknown one draws in a substitute). */
    QString Name() const { return m_name; }
    /** Sets Name(). */
    void setName(const QString &name);
    /** The size in points. */
    double Size() const { return m_size; }
    /**
     * Sets Size() in points.
     * @throws Error 380 "Invalid property value" unless `size` is a finite number above 0 and
     * at most 2048; the size stays as it was.
     */
    void setSize(double size);
    /** Whether Weight() is 550 or more. */
    bool Bold() const { return m_weight >= 550; }
    /** Sets Weight() to 700 (true) or 400 (false). */
    void setBold(bool bold);
    /** Whether the font is italic. */
    bool Italic() const { return m_italic; }
    /** Sets Italic(). */
    void setItalic(bool italic);
    /** Whether texts are underlined. */
    bool Underline() const { return m_underline; }
    /** Sets Underline(). */
    void setUnderline(bool underline);
    /** Whether texts are struck through. */
    bool Strikethrough() const { return m_strikethrough; }
    /** Sets Strikethrough(). */
    void setStrikethrough(bool strikethrough);
    /** The weight, 0 to 1000 (400 normal, 700 bold). */
    qint32 Weight() const { return m_weight; }
    /**
     * Sets Weight().
     * @throws Error 380 "Invalid property value" outside 0 to 1000; the weight stays as it was.
     */
    void setWeight(qint32 weight);

    /** Copies every attribute of `other` into this object (the object itself stays shared). */
    void assign(const ChartFont &other);
    /** Whether every attribute equals `other`'s. */
    bool operator==(const ChartFont &other) const;

private:
    // The chart collection holding the font as its Font() hands it the recorder of its history.
    friend class pvnRsrcCol;
    template<typename T> void write(T &field, const T &value);

    ChartRecorder *m_recorder = nullptr;
    QString m_name;
    double m_size;
    qint32 m_weight;
    bool m_italic;
    bool m_underline;
    bool m_strikethrough;
};

} // namespace Vanechart
