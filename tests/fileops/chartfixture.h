// Test support for the chart file tests: a chart held by the model, the golden chart, file bytes.
#pragma once

#include <Vanechart/ChartFont>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/pvnRsrcEl>
#include <Vanechart/pvnTaskCol>
#include <Vanechart/RecordingUiServices>

#include <QFile>
#include <QString>

#include <memory>

// Holds shared pointers, so a copied Chart shares the same model objects rather than copying them.
struct Chart
{
    Chart()
        : resources(Vanechart::pvnRsrcCol::create())
        , categories(Vanechart::pvnCategoryCol::create())
    {
        // Every chart starts with a font from ChartFont::create(), which fillGoldenChart then
        // changes in place through Font().
        resources->setFont(Vanechart::ChartFont::create());
    }
    std::shared_ptr<Vanechart::pvnRsrcCol> resources;
    std::shared_ptr<Vanechart::pvnCategoryCol> categories;
};

inline QString goldenPath(const char *name)
{
    // VANECHART_TEST_DATA must be a string literal, because it is joined to "/" at compile time.
    return QStringLiteral(VANECHART_TEST_DATA "/") + QLatin1String(name);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // On failure the result is a readable "<cannot read path>" text, so a comparison fails and
    // names the file instead of matching empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + path.toLocal8Bit() + '>';
    return file.readAll();
}

inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The chart stored in data/chart.pvd, built through the model.
inline void fillGoldenChart(Chart &chart)
{
    using namespace Vanechart;
    pvnRsrcCol &r = *chart.resources;
    r.setTitle(QStringLiteral("Plant schedule"));
    r.setSubject(QStringLiteral("Q3"));
    r.setCreator(QStringLiteral("Kim"));
    // Characters outside ASCII, so the stored text encoding is exercised.
    r.setDescription(QStringLiteral("Caf\u00e9 \u2013 \u20ac5"));
    ChartFont &font = *r.Font();
    font.setName(QStringLiteral("Tahoma"));
    font.setSize(10);
    font.setBold(true);
    font.setUnderline(true);
    r.setBackColor(0x80000005);
    r.setDecimalPlaces(1);
    r.setGraphTitle(QStringLiteral("Plan"));
    r.setGridColor(0x80000010);
    r.setIncrementHorz(2.5);
    r.setMaxX(20);
    r.setMinX(-2.5);
    r.setMode(1);
    r.setShadowColor(0x80000010);
    r.setShowLegend(true);
    r.setTextColor(0x80000008);
    r.setXAxisName(QStringLiteral("Week"));
    r.setExtraText(QStringLiteral("extra"));
    chart.categories->Add(QStringLiteral("Urgent"), 0x0000FF);
    chart.categories->Add(QStringLiteral("Later"), 0x00FF00);
    auto ann = r.Add(QStringLiteral("Ann"), 0xFF0000);
    ann->Tasks()->Add(0, 2, QStringLiteral("Dig"), QStringLiteral("Urgent"));
    ann->Tasks()->Add(2, 5.5, QStringLiteral("Pour"), QStringLiteral("2"));
    ann->Tasks()->Add(6, 8, QStringLiteral("Cure"));
    r.Add(QStringLiteral("Bob"), 0x00FFFF);
    r.Add(QStringLiteral("Cy"), 0x808080)->Tasks()->Add(1, 3, QStringLiteral("Survey"));
}

// The message boxes shown, one line each, line breaks visible.
inline QString shownMessages(const Vanechart::RecordingUiServices &ui)
{
    QStringList lines;
    for (const auto &message : ui.messages) {
        QString text = message.text;
        // Each CRLF in a message shows as "|", which keeps one message to a line; the title
        // follows in brackets.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
        lines.append(QStringLiteral("%1 [%2]").arg(text, message.title));
    }
    return lines.join(u'\n');
}
