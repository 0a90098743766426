// Plotvane chart model: the seam through which the library talks to the user.
#include "uiservices.h"

#include "vanecharterror.h"
#include "stderruiservices.h"

namespace Vanechart {

namespace {
// The services set by install() or by a live UiServicesScope. They are not owned here, and the
// value is nullptr when none is set.
UiServices *g_installed = nullptr;
// current() asks this factory on every call while nothing is installed, so the factory may create
// its services lazily. A factory that returns nullptr falls through to the standard-error
// services.
UiServices::Factory g_defaultFactory = nullptr;
} // namespace

UiServices::~UiServices() = default;

UiServices *UiServices::current()
{
    if (g_installed)
        return g_installed;
    if (g_defaultFactory) {
        if (UiServices *services = g_defaultFactory())
            return services;
    }
    // Constructed on first use and kept until program exit. Reached only when nothing is installed
    // and the factory is missing or returns nullptr, which is why current() never returns null.
    static StderrUiServices fallback;
    return &fallback;
}

void UiServices::install(UiServices *services)
{
    g_installed = services;
}

void UiServices::setDefaultFactory(Factory factory)
{
    g_defaultFactory = factory;
}

void UiServices::errorReport(const ErrorReport &report)
{
    messageBox(errorReportText(report.number, report.description, report.procedure), Icon::Warning,
        QStringLiteral("Error!"));
}

UiServices::Answer UiServices::firstButton(Buttons buttons)
{
    // Ok and OkCancel give Answer::Ok; YesNo and YesNoCancel give Answer::Yes.
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    }
    // Reached only for a value outside the four enumerators.
    return Answer::Ok;
}

UiServicesScope::UiServicesScope(UiServices *services)
    : m_previous(g_installed)
{
    g_installed = services;
}

UiServicesScope::~UiServicesScope()
{
    // Also overwrites anything install() set while the scope was alive.
    g_installed = m_previous;
}

QString errorReportText(qint32 number, const QString &description, const QString &procedure)
{
    // For example, 9, "Subscript out of range" and "FileOps.SaveFile" give "Error: 9\r\nSubscript
    // out of range\r\nProcedure: FileOps.SaveFile".
    return QStringLiteral("Error: ") + QString::number(number) + QStringLiteral("\r\n")
        + description + QStringLiteral("\r\nProcedure: ") + procedure;
}

void reportError(qint32 number, const QString &description, const QString &procedure)
{
    // The braces follow ErrorReport's field order: procedure, number, description.
    UiServices::current()->errorReport({ procedure, number, description });
}

void reportError(const Error &error, const QString &procedure)
{
    reportError(error.number(), error.description(), procedure);
}

void reportError(const ErrorReport &report)
{
    UiServices::current()->errorReport(report);
}

void reportErrors(const QList<ErrorReport> &reports)
{
    for (const ErrorReport &report : reports)
        reportError(report);
}

void reportCurrentError(const QString &procedure)
{
    reportError(currentErrorReport(procedure));
}

} // namespace Vanechart
