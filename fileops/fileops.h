// Plotvane chart files: writing and reading chart documents (".pvd").
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QString>

namespace Vanechart {

class pvnRsrcCol;
class pvnCategoryCol;

/**
 * Writing and reading chart files (".pvd") without a widget: the resource collection with its
 * document properties, settings copy and font, and the categories. Axis labels are not stored.
 *
 * The functions raise nothing: failures are shown as the library's error report (through
 * UiServices, naming the procedure such as "FileOps.LoadFile") and the result is false. The busy
 * pointer is on while they work. Reading needs the collection's pvnRsrcCol::Font(): a collection
 * made with pvnRsrcCol::create() has none, and loading into it fails with error 91, so set one
 * first (a widget's collection has its own).
 *
 * @code
 * auto resources = Vanechart::pvnRsrcCol::create();
 * auto categories = Vanechart::pvnCategoryCol::create();
 * resources->setFont(Vanechart::ChartFont::create()); // the file's font is read into it
 * if (Vanechart::FileOps::LoadFile(QStringLiteral("plan.pvd"), *resources, *categories)) {
 *     resources->setGraphTitle(QStringLiteral("Plan, reviewed"));
 *     Vanechart::FileOps::SaveFile(QStringLiteral("plan.pvd"), *resources, *categories);
 * }
 * @endcode
 */
namespace FileOps {

/**
 * Writes the chart in the current layout. The file is written next to the target and renamed
 * over it only when it is whole, so a failure leaves the target as it was. On success clears
 * the chart's Dirty (resources and tasks).
 *
 * On failure shows the error report under "FileOps.SaveFile", keeps Dirty and returns false:
 * error 75 "Path/File access error (...)" when the file cannot be created or the target is not a
 * regular file, 57 "Device I/O error (...)" when it cannot be written whole, 5 "A chart file
 * cannot hold ..." for a text outside Windows-1252 or longer than 32 767 bytes, 91 when the
 * collection has no font.
 */
VANECHART_EXPORT bool SaveFile(
    const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories);
/**
 * Reads a chart of the current or the earlier layout (the latter through LoadFile_Old()) into
 * the collections: document properties, font, settings and categories are set, categories are
 * added to those present, and the resources are cleared and refilled. The collection's
 * SuppressEvents is held for the whole load and false afterwards, so no ItemAdded or
 * ItemRemoved is raised. On success clears Dirty and returns true.
 *
 * Returns false when:
 * - the file does not exist: message box "The specified file does not exist." (information icon,
 *   title "Error!"), nothing changes;
 * - the header names another layout: a warning that the file "was saved with a non-compatable
 *   version of this software", nothing changes;
 * - reading fails: the error report under "FileOps.LoadFile", such as error 62 "Input past end
 *   of file", 59 "Bad record length", 57, 75, 91 (the collection has no font), 457 (a category of
 *   the file exists already) or 380 (a font size or weight refused). What was read before the
 *   failure stays in the collections.
 */
VANECHART_EXPORT bool LoadFile(
    const QString &fileName, pvnRsrcCol &resources, pvnCategoryCol &categories);
/**
 * Reads a chart of the earlier layout (no categories; tasks without a category), as LoadFile()
 * does but without testing the header's format number. Failures are reported under
 * "FileOps.LoadFile_Old".
 */
VANECHART_EXPORT bool LoadFile_Old(const QString &fileName, pvnRsrcCol &resources);
/** Deletes the file, ignoring every failure. */
VANECHART_EXPORT void DeleteFile(const QString &fileName);
/** Whether `fileName` is a regular file that can be opened for reading. */
VANECHART_EXPORT bool FileExists(const QString &fileName);

/** The layout numbers a chart file's header carries. */
enum : qint32 {
    CurrentFormat = 2001, ///< The layout SaveFile() writes: with categories.
    EarlierFormat = 1021 ///< The earlier layout, without categories; read, never written.
};
/**
 * The layout LoadFile() reads the file in: the header's format number, CurrentFormat for a file
 * too short to carry one, or 0 when the file cannot be read.
 */
VANECHART_EXPORT qint32 StoredFormat(const QString &fileName);

} // namespace FileOps
} // namespace Vanechart
