// Test support: a print job that records what it receives instead of printing.
#pragma once

#include <Sheetcraft/PrintJob>

#include <QImage>
#include <QStringList>
#include <memory>

// Every call a job receives, as one line each ("setZoom 100", "setPicture 300x200", "print",
// "saveToFile a.bmp"). Jobs made while a RecordingPrintJob::Scope is alive share its log, so
// the test sees them after the caller has released the job.
class RecordingPrintJob : public Sheetcraft::PrintJob
{
public:
    struct Log
    {
        QStringList calls;
        QImage picture;
        int jobsCreated = 0;
        // The call (its first word, e.g. "print") that throws PrintError with failureText.
        QString failOn;
        QString failureText = QStringLiteral("The printer is on fire.");
    };

    // Installs a job factory making recording jobs for the lifetime of the scope.
    class Scope
    {
    public:
        Scope();
        std::shared_ptr<Log> log = std::make_shared<Log>();

    private:
        Sheetcraft::PrintJobFactoryScope m_factory;
    };

    explicit RecordingPrintJob(std::shared_ptr<Log> log);

    void setZoom(qint32 zoom) override;
    void setScaleMode(qint16 mode) override;
    void setPrinterName(const QString &name) override;
    void setCopies(qint16 copies) override;
    void setOrientation(qint32 orientation) override;
    void setPicture(const QImage &picture) override;
    void setPictureLeft(qint32 left) override;
    void setPictureWidth(qint32 width) override;
    void setPictureTop(qint32 top) override;
    void setPictureHeight(qint32 height) override;
    void print() override;
    void preview() override;
    void saveToFile(const QString &fileName) override;

private:
    void record(const QString &call, const QString &argument = QString());

    std::shared_ptr<Log> m_log;
};
