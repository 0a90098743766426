// Sheetcraft: the failure raised by print options, print jobs and picture export.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>
#include <stdexcept>

namespace Sheetcraft {

/**
 * A setting out of range, or a print, preview or export that could not be done; message() says
 * why, in words for the user. Plotvane reports these as errors numbered 0x80040201.
 */
class SHEETCRAFT_EXPORT PrintError : public std::runtime_error
{
public:
    /// A failure described by `message` (what() gives it in UTF-8).
    explicit PrintError(const QString &message);

    /// What went wrong, for the user.
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace Sheetcraft
