// Plotvane chart files: writing and reading chart documents (".pvd").
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>

namespace Vanechart {

class pvnRsrcCol;
class pvnCategoryCol;

namespace FileOps {

// Writes the chart in the current layout. Replaces the target only when the whole file was
// written; on failure shows the error report ("FileOps.SaveFile"), keeps Dirty and returns
// false.
VANECHART_EXPORT bool SaveFile(
    const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories);
// Reads a chart of the current or the earlier layout; true only when the whole chart was read.
VANECHART_EXPORT bool LoadFile(
    const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories);
// Reads a chart of the earlier layout (no categories).
VANECHART_EXPORT bool LoadFile_Old(const QString &fileName, pvnRsrcCol &resources);
// Deletes the file, ignoring every failure.
VANECHART_EXPORT void DeleteFile(const QString &fileName);
// Whether the file can be opened for reading.
VANECHART_EXPORT bool FileExists(const QString &fileName);

// The layout numbers a chart file's header carries.
enum : qint32 { CurrentFormat = 2001, EarlierFormat = 1021 };
// The layout LoadFile reads the file in: the header's format number, CurrentFormat for a file
// too short to carry one, or 0 when the file cannot be read.
VANECHART_EXPORT qint32 StoredFormat(const QString &fileName);

} // namespace FileOps
} // namespace Vanechart
