// Sheetcraft: the failure raised by print options, print jobs and picture export.
#include "printerror.h"

namespace Sheetcraft {

PrintError::PrintError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{ }

} // namespace Sheetcraft
