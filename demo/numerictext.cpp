// Plotvane Test: numbers typed by the user, and numbers written for the user.
#include "numerictext.h"

#include <QLocale>
#include <cmath>

std::optional<double> numericValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QLocale &locale : { QLocale(), QLocale::c() }) {
        bool ok = false;
        const double value = locale.toDouble(trimmed, &ok);
        // Qt reads "inf" and "nan" as numbers; neither is one a chart can use.
        if (ok && std::isfinite(value))
            return value;
    }
    return std::nullopt;
}

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
