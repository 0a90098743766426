// Plotvane chart model: user services for command-line tools.
#include "stderruiservices.h"

#include <cstdio>

namespace Vanechart {

UiServices::Answer StderrUiServices::messageBox(const QString &text, Icon icon,
                                                const QString &title, Buttons buttons)
{
    Q_UNUSED(icon);
    QString line = text;
    // Windows line breaks become "\n"; a lone "\r" is kept.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The title, if any, joins the text with a space. The line is encoded in the local 8-bit
    // encoding for the console.
    const QByteArray out = (title.isEmpty() ? line : title + QStringLiteral(" ") + line).toLocal8Bit();
    std::fprintf(stderr, "%s\n", out.constData());
    std::fflush(stderr);
    // Nothing is read from input: the first button's answer stands for the user's.
    return firstButton(buttons);
}

void StderrUiServices::setBusyPointer(bool)
{
}

} // namespace Vanechart
