// Plotvane control: a property bag kept in a small JSON file beside a host's form.
#pragma once

#include "memorypropertybag.h"

namespace Vanechart {

/**
 * A property bag that loads from and saves to one file, for hosts that keep a control's settings
 * beside their own form. The file is a JSON object whose "entries" array lists
 * {"key", "type", "value"} in the bag's order; booleans are -1/0 and a font is an object of its
 * attributes. Nothing is read or written until load() or save() is called.
 */
class VANECHART_EXPORT FilePropertyBag : public MemoryPropertyBag
{
public:
    /// Largest file load() reads, in bytes (1 MiB); larger files are refused unread.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    /// An empty bag for the file `fileName`.
    explicit FilePropertyBag(const QString &fileName);

    /// The file the bag loads from and saves to.
    QString fileName() const { return m_fileName; }

    /**
     * Replaces the entries by the file's. On any error the entries are left as they were.
     * @throws Vanechart::Error 53 "File not found: " and the name, for a missing file.
     * @throws Vanechart::Error 75 "Path/File access error: " with the name and the reason, for
     *         a file that cannot be opened.
     * @throws Vanechart::Error 321 "Invalid file format: " and the fault, for a file larger than
     *         MaxFileSize or not a well-formed bag (bad JSON, no "entries" array, an unknown
     *         type, a value out of its type's range, a key that appears twice).
     */
    void load();
    /**
     * Writes the entries, replacing the file only once the new one is complete.
     * @throws Vanechart::Error 75 "Path/File access error: " with the name and the reason, when
     *         the file cannot be written; an existing file is then left as it was.
     */
    void save() const;

private:
    QString m_fileName;
};

} // namespace Vanechart
