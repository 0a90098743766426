// Plotvane Test: the program's error report.
#include "showerror.h"

#include <Vanechart/Error>
#include <Vanechart/UiServices>

#include <QCoreApplication>

void ShowError(qint32 Number, const QString &Description, const QString &ProcName)
{
    // The report must never become a second failure of its own.
    try {
        const QString text = QStringLiteral("Error: ") % QString::number(Number)
            % QStringLiteral("\r\n") % Description % QStringLiteral("\r\nProcName: ") % ProcName;
        Vanechart::UiServices::current()->messageBox(text, Vanechart::UiServices::Icon::Warning,
            QCoreApplication::applicationName() % QStringLiteral(" - Error!"));
    } catch (...) { }
}

void ShowError(const Vanechart::Error &error, const QString &ProcName)
{
    ShowError(error.number(), error.description(), ProcName);
}
