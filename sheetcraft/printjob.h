// Sheetcraft: one print, preview or export of a picture.
#pragma once

#include "sheetcraftglobal.h"

#include <QString>
#include <functional>
#include <memory>

class QImage;

namespace Sheetcraft {

class PrintJobPrivate;

// Takes a picture and its settings, then prints it, previews it or saves it as a Windows
// bitmap. Failures throw PrintError with a text for the user.
//
// The picture is laid out at 15 twips per pixel, scaled by the zoom; a picture larger than
// the printable area is printed on as many pages as it needs (PageTiling). The picture's area
// (left, width, top, height) is given in the scale mode's unit; a width or height of 0 reaches
// to the picture's edge.
//
// The setters are virtual so that tests can record what a caller hands to a job
// (install a factory with setFactory()).
class SHEETCRAFT_EXPORT PrintJob
{
public:
    // Units of the picture's area.
    enum ScaleMode : qint16 {
        Twips = 1,
        Points = 2,
        Pixels = 3,
        Inches = 5,
        Millimetres = 6,
        Centimetres = 7,
    };

    PrintJob();
    virtual ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // 1 to 1000 percent; 100 by default.
    virtual void setZoom(qint32 zoom);
    // A ScaleMode; Pixels by default.
    virtual void setScaleMode(qint16 mode);
    // An empty name, or one that is not installed, prints on the default printer.
    virtual void setPrinterName(const QString &name);
    // 1 to 9999; 1 by default.
    virtual void setCopies(qint16 copies);
    // Portrait or Landscape; Portrait by default.
    virtual void setOrientation(qint32 orientation);
    virtual void setPicture(const QImage &picture);
    // The area of the picture to print, in the scale mode's unit; not negative.
    virtual void setPictureLeft(qint32 left);
    virtual void setPictureWidth(qint32 width);
    virtual void setPictureTop(qint32 top);
    virtual void setPictureHeight(qint32 height);

    // Prints on the chosen printer and returns when the pages have been handed to it.
    virtual void print();
    // Shows the pages in a print preview window (through DialogRunner), from which the user
    // may also print them; returns when the window is closed.
    virtual void preview();
    // Writes the picture's area as a Windows bitmap, whatever the name's ending. An existing
    // file is replaced only when the new one has been written completely.
    virtual void saveToFile(const QString &fileName);

    // The title under which the print system lists the job; "Plotvane chart" by default.
    void setDocumentName(const QString &name);

    // Makes the jobs that callers use; the default makes plain PrintJob objects.
    using Factory = std::function<std::unique_ptr<PrintJob>()>;
    static std::unique_ptr<PrintJob> create();
    // An empty factory returns to the default.
    static void setFactory(Factory factory);

private:
    std::unique_ptr<PrintJobPrivate> const d;
};

// Installs a job factory for the lifetime of the scope and restores the previous one after it.
class SHEETCRAFT_EXPORT PrintJobFactoryScope
{
public:
    explicit PrintJobFactoryScope(PrintJob::Factory factory);
    ~PrintJobFactoryScope();
    PrintJobFactoryScope(const PrintJobFactoryScope &) = delete;
    PrintJobFactoryScope &operator=(const PrintJobFactoryScope &) = delete;

private:
    PrintJob::Factory m_previous;
};

} // namespace Sheetcraft
