// Plotvane chart model: committing a file written through QSaveFile only when it is whole.
#pragma once

#include "vanechartglobal.h"

#include <QString>

class QSaveFile;

namespace Vanechart {

/**
 * Renames the written file over its target only when every byte reached it; else cancels the
 * writing, so the target keeps what it held. Returns an empty text on success, else why not
 * (such as "Not every byte could be written (No space left on device)."). QSaveFile::commit()
 * alone misses a failure to write out its last buffered bytes (a full disk) and would put a
 * short file in the target's place.
 */
VANECHART_EXPORT QString commitWholeFile(QSaveFile &file);

} // namespace Vanechart
