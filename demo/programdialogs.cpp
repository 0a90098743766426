// Plotvane Test: the seam through which the program asks the user for file names, texts and
// colours.
#include "programdialogs.h"

#include <QStringList>

ProgramDialogs::~ProgramDialogs() = default;

QStringList ProgramDialogs::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        // Qt reads the patterns from the parentheses; add them when the description has none.
        if (description.contains(QLatin1Char('(')))
            filters.append(description);
        else
            filters.append(description % QStringLiteral(" (")
                % QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '))
                % QLatin1Char(')'));
    }
    return filters;
}
