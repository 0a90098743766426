// Plotvane chart model: the numbered error raised to callers.
#pragma once

#include "vanechartglobal.h"

#include <QList>
#include <QString>
#include <exception>

namespace Vanechart {

/**
 * Every refusal the library raises to a caller: an error number and its text.
 *
 * The numbers below 1000 are the classic runtime's (the language runtime the chart's first hosts
 * were written in), which hosts and chart files already know; the library's own start at
 * 0x80040000. Functions that refuse a call throw an Error and leave the object as it was;
 * functions that draw, load, save or print catch errors themselves and show them through
 * UiServices::errorReport instead.
 *
 * @code
 * try {
 *     tasks->Add(2, 4, QStringLiteral("Overlaps the task from 1 to 3"));
 * } catch (const Vanechart::Error &error) {
 *     qWarning() << error.number() << error.description(); // -2147221504 "Tasks can not overlap."
 * }
 * @endcode
 */
class VANECHART_EXPORT Error : public std::exception
{
public:
    /** The error numbers the library raises. */
    enum Number : qint32 {
        /** 5: a call the object cannot carry out, such as a text a chart file cannot hold. */
        InvalidProcedureCall = 5,
        /** 6 "Overflow": a number or a count beyond its range (16 bits for positions). */
        Overflow = 6,
        /** 7 "Out of memory". */
        OutOfMemory = 7,
        /** 9 "Subscript out of range": a position or key that selects no element. */
        SubscriptOutOfRange = 9,
        /** 11 "Division by zero". */
        DivisionByZero = 11,
        /** 51 "Internal error": a failure that is none of the others. */
        InternalError = 51,
        /** 57 "Device I/O error": a file could not be read or written whole. */
        DeviceIOError = 57,
        /** 59 "Bad record length": a chart file holds an impossible count or length. */
        BadRecordLength = 59,
        /** 62 "Input past end of file": a chart file ends before its records do. */
        InputPastEndOfFile = 62,
        /** 75 "Path/File access error": a file could not be opened. */
        PathFileAccessError = 75,
        /** 91: a collection or object the operation needs is missing (see objectNotSet()). */
        ObjectNotSet = 91,
        /** 380: a property refused a value; the text says which and why. */
        InvalidPropertyValue = 380,
        /** 457: a name a keyed collection holds already. */
        KeyAlreadyInUse = 457,
        /** 0x80040000, the first of the components' own numbers: "Tasks can not overlap." */
        TasksOverlap = -2147221504,
        /** 0x80040201: a failure of the print component; the text is its message. */
        PrintComponentError = -2147220991,
    };

    /** An error with any number and text. */
    Error(qint32 number, const QString &description);

    /** The error number (see Number). */
    qint32 number() const noexcept { return m_number; }
    /** The error's text, as shown to the user. */
    QString description() const { return m_description; }
    /** "Error <number>: <description>", in UTF-8. */
    const char *what() const noexcept override { return m_what.constData(); }

    /** Error 6 "Overflow". */
    static Error overflow();
    /** Error 9 "Subscript out of range". */
    static Error subscriptOutOfRange();
    /** Error 11 "Division by zero". */
    static Error divisionByZero();
    /** Error 457 "This key is already associated with an element of this collection". */
    static Error keyAlreadyInUse();
    /** Error 380 with the text given (the property's own message). */
    static Error invalidPropertyValue(const QString &description);
    /**
     * Error 91 "Object variable or With block variable not set": a collection or object the
     * operation needs is missing.
     */
    static Error objectNotSet();
    /** Error 7 "Out of memory". */
    static Error outOfMemory();
    /**
     * Error 51 "Internal error", followed by `detail` in brackets when given: a failure that is
     * not one of the library's errors.
     */
    static Error internalError(const QString &detail = QString());

private:
    qint32 m_number;
    QString m_description;
    QByteArray m_what;
};

/**
 * One error as reported to the user: the procedure it arose in, its number and its text. The
 * engine hands these back instead of showing them, and each host reports them its own way
 * (reportError() shows one through the UiServices in use).
 */
struct ErrorReport
{
    /** The name of the procedure the error arose in, such as "FileOps.SaveFile". */
    QString procedure;
    /** The error number (see Error::Number). */
    qint32 number = 0;
    /** The error's text. */
    QString description;
};
/** Error reports in the order they arose. */
using ErrorReports = QList<ErrorReport>;

/**
 * The report of the exception being handled, as raised in `procedure`: an Error as it is, running
 * out of memory as error 7, any other exception as error 51 with its what() text. Call only from
 * a catch block.
 */
VANECHART_EXPORT ErrorReport currentErrorReport(const QString &procedure);

} // namespace Vanechart
