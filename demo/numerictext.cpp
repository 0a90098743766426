// Plotvane Test: numbers typed by the user, and numbers written for the user.
#include "numerictext.h"

#include <QLocale>
#include <array>
#include <charconv>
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
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // The shortest digits that read back as the value, with their power of ten ("1.25e-01").
    std::array<char, 32> buffer {};
    const std::to_chars_result written = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const QLatin1StringView scientific(buffer.data(), written.ptr - buffer.data());
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = QString(scientific.sliced(negative ? 1 : 0, e - (negative ? 1 : 0)))
                         .remove(QLatin1Char('.'));
    const int exponent = QString(scientific.sliced(e + 1)).toInt();

    // Written out without the power: the largest double has 309 digits before the point, the
    // smallest 324 after it. In the user's notation without group separators, so that
    // numericValue reads it back as the same value in the user's locale.
    const QLocale locale;
    const qsizetype before = exponent + 1;
    QString text;
    if (before <= 0) {
        text = QLatin1Char('0') % locale.decimalPoint() % QString(-before, QLatin1Char('0'))
            % digits;
    } else if (before >= digits.size()) {
        text = digits % QString(before - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(before) % locale.decimalPoint() % digits.mid(before);
    }
    return negative ? locale.negativeSign() % text : text;
}
