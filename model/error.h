// Plotvane chart model: the numbered error raised to callers.
#pragma once

#include "vanechartglobal.h"

#include <QString>
#include <exception>

namespace Vanechart {

// Every refusal the library raises to a caller: a classic error number and its text.
class VANECHART_EXPORT Error : public std::exception
{
public:
    enum Number : qint32 {
        Overflow = 6,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        InvalidPropertyValue = 380,
        KeyAlreadyInUse = 457,
        TasksOverlap = -2147221504, // 0x80040000, the first of the components' own numbers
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

private:
    qint32 m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace Vanechart
