// Plotvane chart model: how the collections read positions, numbers and keys (library-internal).
#pragma once

#include <QString>
#include <QVariant>
#include <cstddef>
#include <optional>

namespace Vanechart {

// The form under which keys and names are compared: case-insensitive, Unicode-aware.
inline QString foldedKey(const QString &text)
{
    return text.toCaseFolded();
}

// A 16-bit position from 1 as an offset into a list of size elements: Error 6 outside 16 bits,
// Error 9 outside 1..size.
std::size_t positionOffset(int index, std::size_t size);

// A 32-bit position from 1 as an offset: Error 9 outside 1..size.
std::size_t positionOffset32(qint32 index, std::size_t size);

// The value of a QVariant that holds a number (booleans read as -1 and 0), else nothing.
std::optional<double> numericVariant(const QVariant &value);

// The value of a text that reads as a finite number, with blanks around it allowed, in the C
// locale's form or in the system locale's; else nothing.
std::optional<double> numericText(const QString &text);

// numericVariant, or numericText for a string.
std::optional<double> numberOf(const QVariant &value);

// Whether the QVariant holds a text that can serve as a key.
bool isTextVariant(const QVariant &value);

} // namespace Vanechart
