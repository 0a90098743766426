// Plotvane chart model: the numbered error raised to callers.
#pragma once

#include "vanechartglobal.h"

#include <QList>
#include <QString>
#include <exception>

namespace Vanechart {

// Every refusal the library raises to a caller: an error number and its text. The numbers below
// 1000 are the classic runtime's (the language runtime the chart's first hosts were written in),
// which hosts and files of charts already know; the library's own start at 0x80040000.
class VANECHART_EXPORT Error : public std::exception
{
public:
    enum Number : qint32 {
        InvalidProcedureCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        InternalError = 51,
        DeviceIOError = 57,
        BadRecordLength = 59,
        InputPastEndOfFile = 62,
        PathFileAccessError = 75,
        ObjectNotSet = 91,
        InvalidPropertyValue = 380,
        KeyAlreadyInUse = 457,
        TasksOverlap = -2147221504, // 0x80040000, the first of the components' own numbers
        PrintComponentError = -2147220991, // 0x80040201: the print component's failures
    };

    Error(qint32 number, const QString &description);

    qint32 number() const noexcept { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    static Error overflow();
    static Error subscriptOutOfRange();
    static Error divisionByZero();
    static Error keyAlreadyInUse();
    static Error invalidPropertyValue(const QString &description);
    // A collection or object the operation needs is missing.
    static Error objectNotSet();
    static Error outOfMemory();
    // A failure that is not one of the library's errors; `detail` says what, when known.
    static Error internalError(const QString &detail = QString());

private:
    qint32 m_number;
    QString m_description;
    QByteArray m_what;
};

// One error as reported to the user: the procedure it arose in, its number and its text. The
// engine hands these back instead of showing them, and each host reports them its own way.
struct ErrorReport
{
    QString procedure;
    qint32 number = 0;
    QString description;
};
using ErrorReports = QList<ErrorReport>;

// The report of the exception being handled, as raised in `procedure`: an Error as it is, running
// out of memory as error 7, anything else as error 51. Call only from a catch block.
VANECHART_EXPORT ErrorReport currentErrorReport(const QString &procedure);

} // namespace Vanechart
