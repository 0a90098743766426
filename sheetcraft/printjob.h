// Sheetcraft: one print, preview or export of a picture.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>
#include <functional>
#include <memory>

class QImage;

namespace Sheetcraft {

class PrintJobPrivate;

/**
 * One print, preview or export of a picture: takes the picture and its settings, then prints it,
 * previews it or saves it as a Windows bitmap. Failures throw PrintError with a text for the user.
 *
 * The picture is laid out at 15 twips per pixel (TwipsPerPixel), scaled by the zoom; a picture
 * larger than the printable area is printed on as many pages as it needs (at most 1000), across
 * and then down.
 * The picture's area (left, width, top, height) is given in the scale mode's unit; a width or
 * height of 0 reaches to the picture's edge.
 * @code
 * std::unique_ptr<Sheetcraft::PrintJob> job = Sheetcraft::PrintJob::create();
 * job->setPicture(picture);
 * job->setOrientation(Sheetcraft::Landscape);
 * job->print(); // throws Sheetcraft::PrintError when it cannot be printed
 * @endcode
 *
 * The setters are virtual so that tests can record what a caller (such as Plotvane's
 * print, preview and SavePicture) hands to a job: install a factory with setFactory() or a
 * PrintJobFactoryScope.
 */
class SHEETCRAFT_EXPORT PrintJob
{
public:
    /// Units of the picture's area.
    enum ScaleMode : qint16 {
        Twips = 1, ///< 1440 an inch
        Points = 2, ///< 72 an inch
        Pixels = 3, ///< screen pixels, 15 twips each (the default)
        Inches = 5, ///< inches
        Millimetres = 6, ///< millimetres
        Centimetres = 7, ///< centimetres
    };

    /// A job with the defaults below and no picture.
    PrintJob();
    virtual ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    /// Scale on paper, 1 to 1000 percent; 100 by default.
    /// @throws PrintError "The zoom must lie between 1 and 1000 percent."
    virtual void setZoom(qint32 zoom);
    /// The unit of the picture's area, a ScaleMode; Pixels by default.
    /// @throws PrintError "The scale mode N is not supported." for any other number.
    virtual void setScaleMode(qint16 mode);
    /// The printer's device name, compared without regard to case. An empty name, or one that
    /// is not installed, prints on the default printer (or the first one without a default).
    virtual void setPrinterName(const QString &name);
    /// 1 to 9999; 1 by default.
    /// @throws PrintError "The number of copies must lie between 1 and 9999."
    virtual void setCopies(qint16 copies);
    /// Portrait or Landscape; Portrait by default.
    /// @throws PrintError "The orientation must be 1 (portrait) or 2 (landscape)."
    virtual void setOrientation(qint32 orientation);
    /// The picture to print or save (implicitly shared, so not copied).
    virtual void setPicture(const QImage &picture);
    /**
     * @name The area of the picture to print
     * In the scale mode's unit, 0 by default (all of the picture).
     * Each setter throws PrintError "The picture's area must not be negative." for a negative
     * value.
     * @{
     */
    virtual void setPictureLeft(qint32 left); ///< Distance of the area from the left edge.
    virtual void setPictureWidth(qint32 width); ///< Width; 0 reaches to the right edge.
    virtual void setPictureTop(qint32 top); ///< Distance of the area from the top edge.
    virtual void setPictureHeight(qint32 height); ///< Height; 0 reaches to the bottom edge.
    /// @}

    /**
     * Prints on the chosen printer and returns when the pages have been handed to it.
     * @throws PrintError "There is no picture to print or save.", "The picture's area lies
     *         outside the picture.", "There is no printer to print on.", "The picture would
     *         need more than 1000 pages.", or a text naming the printer that could not be
     *         started, refused a page or reported an error.
     */
    virtual void print();
    /**
     * Shows the pages in a print preview window titled "Print Preview" (through DialogRunner),
     * from which the user may also print them; returns when the window is closed. Works without
     * any printer, on the print system's default paper.
     * @throws PrintError for no picture or an area outside it, as print() does, and, once the
     *         window is closed, for a failure while drawing its pages.
     */
    virtual void preview();
    /**
     * Writes the picture's area as an uncompressed 24-bit Windows bitmap, whatever the name's
     * ending. An existing file is replaced only when the new one has been written completely.
     * @throws PrintError for no picture or an area outside it, as print() does; "No file name
     *         was given for the picture."; or "The picture could not be saved to "NAME": " and
     *         the reason.
     */
    virtual void saveToFile(const QString &fileName);

    /// The title under which the print system lists the job; "Plotvane chart" by default.
    void setDocumentName(const QString &name);

    /// Makes the jobs that callers use; the default makes plain PrintJob objects.
    using Factory = std::function<std::unique_ptr<PrintJob>()>;
    /// A new job from the installed factory; the caller owns it.
    static std::unique_ptr<PrintJob> create();
    /// Installs `factory` for every later create(); an empty factory returns to the default.
    static void setFactory(Factory factory);

private:
    std::unique_ptr<PrintJobPrivate> const d;
};

/// Installs a job factory for the lifetime of the scope and restores the previous one after it.
class SHEETCRAFT_EXPORT PrintJobFactoryScope
{
public:
    /// Installs `factory`.
    explicit PrintJobFactoryScope(PrintJob::Factory factory);
    /// Puts the previous factory back.
    ~PrintJobFactoryScope();
    PrintJobFactoryScope(const PrintJobFactoryScope &) = delete;
    PrintJobFactoryScope &operator=(const PrintJobFactoryScope &) = delete;

private:
    PrintJob::Factory m_previous;
};

} // namespace Sheetcraft
