// Sheetcraft: the failure raised by print options, print jobs and picture export.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>
#include <stdexcept>

namespace Sheetcraft {

// A print, preview or export that could not be done; the text says why, for the user.
class SHEETCRAFT_EXPORT PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &message);

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace Sheetcraft
