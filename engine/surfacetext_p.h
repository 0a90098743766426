// Plotvane drawing engine: how the drawing surfaces lay out and measure texts.
#pragma once

#include <Vanechart/ChartFont>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace Vanechart {

// Text as the classic calls lay it out: "\r\n" and a lone "\r" break lines like "\n".
inline QString normalisedLines(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// The characters a mnemonic text shows: "&x" shows x, "&&" shows "&".
inline QString withoutMnemonics(const QString &line)
{
    QString shown;
    shown.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('&') && i + 1 < line.size())
            ++i;
        shown += line[i];
    }
    return shown;
}

// The widest line of a text, mnemonic markers left out.
inline float measuredWidth(const QFontMetricsF &metrics, const QString &text)
{
    // Most texts are a single line without mnemonics: measured as they are.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('&')))
        return float(metrics.horizontalAdvance(text));
    qreal widest = 0;
    for (const QString &line : normalisedLines(text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(withoutMnemonics(line)));
    return float(widest);
}

// The height of a text's lines, "\r\n" and a lone "\r" counted as one break each.
inline float measuredHeight(const QFontMetricsF &metrics, const QString &text)
{
    const qsizetype breaks = text.contains(QLatin1Char('\r'))
        ? normalisedLines(text).count(QLatin1Char('\n'))
        : text.count(QLatin1Char('\n'));
    return float(metrics.height() * (breaks + 1));
}

// The font a chart font stands for, sized for the device's resolution.
inline QFont drawingFont(const ChartFont &chartFont, QPaintDevice &device)
{
    QFont base(chartFont.Name());
    base.setPointSizeF(chartFont.Size());
    base.setWeight(QFont::Weight(std::clamp(chartFont.Weight(), 1, 1000)));
    base.setItalic(chartFont.Italic());
    base.setUnderline(chartFont.Underline());
    base.setStrikeOut(chartFont.Strikethrough());
    return QFont(base, &device);
}

} // namespace Vanechart
