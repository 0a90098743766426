// Plotvane chart files: texts in the 8-bit code page of chart files (Windows-1252).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace Vanechart {
namespace CodePage {

// Every byte has a character: the five bytes the code page leaves unassigned map to the control
// characters of the same number, so any stored text survives a read and a write unchanged.
QString toUnicode(const char *bytes, qsizetype size);

// Appends the text, one byte per character, and returns the number of bytes appended; stops
// after maxBytes. A character the code page cannot hold becomes '?'.
qsizetype appendEncoded(QByteArray &out, QStringView text, qsizetype maxBytes);

} // namespace CodePage
} // namespace Vanechart
