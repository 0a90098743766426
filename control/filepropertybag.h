// Plotvane control: a property bag kept in a small JSON file beside a host's form.
#pragma once

#include "memorypropertybag.h"

namespace Vanechart {

// A memory bag that loads from and saves to one file. The file is a JSON object whose
// "entries" array lists {"key", "type", "value"} in the bag's order; booleans are -1/0 and a
// font is an object of its attributes.
class VANECHART_EXPORT FilePropertyBag : public MemoryPropertyBag
{
public:
    // Larger files are refused unread.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    explicit FilePropertyBag(const QString &fileName);

    QString fileName() const { return m_fileName; }

    // Replaces the entries by the file's. A missing file throws Error 53; an unreadable one
    // Error 75; a file that is not a well-formed bag (bad JSON, unknown type, a value out of
    // its type's range, a repeated key) throws Error 321 naming the fault. On any error the
    // entries are left as they were.
    void load();
    // Writes the entries, replacing the file only once it is complete; throws Error 75 when
    // the file cannot be written.
    void save() const;

private:
    QString m_fileName;
};

} // namespace Vanechart
