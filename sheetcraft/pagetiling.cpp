// Sheetcraft: how a picture is cut into pages.
#include "pagetiling_p.h"

#include "printerror.h"

#include <QtMath>

namespace Sheetcraft {

namespace {

    // Tolerance for page sizes that are meant to divide the picture exactly but arrive through
    // floating-point arithmetic (e.g. points converted to twips).
    constexpr double Slack = 1e-6;

    // Where each page's piece starts along one direction, with the picture's end appended.
    QList<int> cuts(int length, double piece)
    {
        const auto count = static_cast<qint64>(std::ceil(length / piece - Slack));
        if (count > PageTiling::MaxPages)
            throw PrintError(QStringLiteral("The picture would need more than %1 pages.")
                                 .arg(PageTiling::MaxPages));
        QList<int> result;
        for (qint64 i = 0; i < count; ++i)
            result.append(static_cast<int>(std::floor(i * piece + Slack)));
        result.append(length);
        return result;
    }

} // namespace

QList<QRect> PageTiling::pieces(const QSize &picture, qint32 zoom, const QSizeF &pageTwips)
{
    if (picture.isEmpty())
        throw PrintError(QStringLiteral("There is no picture to print."));
    if (zoom < 1)
        throw PrintError(QStringLiteral("The zoom must be at least 1 percent."));
    // One page holds this many picture pixels in each direction.
    const double across = pageTwips.width() / TwipsPerPixel * 100.0 / zoom;
    const double down = pageTwips.height() / TwipsPerPixel * 100.0 / zoom;
    if (!(across >= 1.0 && down >= 1.0))
        throw PrintError(QStringLiteral("The printable area of the page is too small."));

    const QList<int> columns = cuts(picture.width(), across);
    const QList<int> rows = cuts(picture.height(), down);
    if ((columns.size() - 1) * (rows.size() - 1) > MaxPages)
        throw PrintError(
            QStringLiteral("The picture would need more than %1 pages.").arg(MaxPages));

    QList<QRect> result;
    for (qsizetype r = 0; r + 1 < rows.size(); ++r) {
        for (qsizetype c = 0; c + 1 < columns.size(); ++c)
            result.append(
                QRect(QPoint(columns[c], rows[r]), QPoint(columns[c + 1] - 1, rows[r + 1] - 1)));
    }
    return result;
}

double PageTiling::scale(int dotsPerInch, qint32 zoom)
{
    return dotsPerInch * TwipsPerPixel / 1440.0 * zoom / 100.0;
}

} // namespace Sheetcraft
