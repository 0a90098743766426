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

// Whether the bytes read as exactly the text.
bool equals(QStringView text, const char *bytes, qsizetype size);

// The position of the first character the code page cannot hold, or -1 when it holds them all.
qsizetype firstUnstorable(QStringView text);

// Appends the text, one byte per character; the text must be storable.
void appendEncoded(QByteArray &out, QStringView text);

} // namespace CodePage
} // namespace Vanechart
