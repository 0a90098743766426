// Plotvane chart model: committing a file written through QSaveFile only when it is whole.
#include "savefilecommit.h"

#include <QSaveFile>

namespace Vanechart {

QString commitWholeFile(QSaveFile &file)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason
            = QStringLiteral("Not every byte could be written (%1).").arg(file.errorString());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

} // namespace Vanechart
