// Plotvane chart files: texts in the 8-bit code page of chart files (Windows-1252).
#include "codepage_p.h"

namespace Vanechart {
namespace CodePage {

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr char16_t highTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char16_t charOf(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? highTable[b - 0x80] : char16_t(b);
}

// The byte of a character, or -1 when the code page has none.
int encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (highTable[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString toUnicode(const char *bytes, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = charOf(static_cast<unsigned char>(bytes[i]));
    }
    return text;
}

bool equals(QStringView text, const char *bytes, qsizetype size)
{
    if (text.size() != size)
        return false;
    const char16_t *chars = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] != charOf(static_cast<unsigned char>(bytes[i])))
            return false;
    }
    return true;
}

qsizetype firstUnstorable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (encodeOne(text[i].unicode()) < 0)
            return i;
    }
    return -1;
}

void appendEncoded(QByteArray &out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *bytes = out.data() + at;
    for (const QChar c : text)
        *bytes++ = char(encodeOne(c.unicode()));
}

} // namespace CodePage
} // namespace Vanechart
