// Test support: a print job that records what it receives instead of printing.
#include "recordingprintjob.h"

#include <Sheetcraft/PrintError>

RecordingPrintJob::Scope::Scope()
    : m_factory([log = log] { return std::make_unique<RecordingPrintJob>(log); })
{ }

RecordingPrintJob::RecordingPrintJob(std::shared_ptr<Log> log)
    : m_log(std::move(log))
{
    // Counts every job made, including jobs that never receive a call.
    ++m_log->jobsCreated;
}

void RecordingPrintJob::record(const QString &call, const QString &argument)
{
    // A null argument records the bare name, such as "print". Any other argument, even an empty
    // one, adds a space, giving for example "saveToFile ".
    m_log->calls.append(argument.isNull() ? call : call + QLatin1Char(' ') + argument);
    // The call is logged before it throws, so the failing call still appears in `calls`. The match
    // is on the whole call name.
    if (call == m_log->failOn)
        throw Sheetcraft::PrintError(m_log->failureText);
}

void RecordingPrintJob::setZoom(qint32 zoom)
{
    record(QStringLiteral("setZoom"), QString::number(zoom));
}

void RecordingPrintJob::setScaleMode(qint16 mode)
{
    record(QStringLiteral("setScaleMode"), QString::number(mode));
}

void RecordingPrintJob::setPrinterName(const QString &name)
{
    // A null name becomes empty so the line reads "setPrinterName " and can be told apart from a
    // call that takes no argument.
    record(QStringLiteral("setPrinterName"), name.isNull() ? QStringLiteral("") : name);
}

void RecordingPrintJob::setCopies(qint16 copies)
{
    record(QStringLiteral("setCopies"), QString::number(copies));
}

void RecordingPrintJob::setOrientation(qint32 orientation)
{
    record(QStringLiteral("setOrientation"), QString::number(orientation));
}

void RecordingPrintJob::setPicture(const QImage &picture)
{
    // The image is stored before record() runs, so it is kept even when setPicture is the call set
    // to fail. A 300 × 200 image is logged as "setPicture 300x200".
    m_log->picture = picture;
    record(QStringLiteral("setPicture"),
        QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()));
}

void RecordingPrintJob::setPictureLeft(qint32 left)
{
    record(QStringLiteral("setPictureLeft"), QString::number(left));
}

void RecordingPrintJob::setPictureWidth(qint32 width)
{
    record(QStringLiteral("setPictureWidth"), QString::number(width));
}

void RecordingPrintJob::setPictureTop(qint32 top)
{
    record(QStringLiteral("setPictureTop"), QString::number(top));
}

void RecordingPrintJob::setPictureHeight(qint32 height)
{
    record(QStringLiteral("setPictureHeight"), QString::number(height));
}

void RecordingPrintJob::print()
{
    record(QStringLiteral("print"));
}

void RecordingPrintJob::preview()
{
    record(QStringLiteral("preview"));
}

void RecordingPrintJob::saveToFile(const QString &fileName)
{
    // A null file name becomes empty for the same reason as in setPrinterName.
    record(QStringLiteral("saveToFile"), fileName.isNull() ? QStringLiteral("") : fileName);
}
