// Plotvane Test: the program's error report.
#pragma once

#include <QString>

namespace Vanechart {
class Error;
} // namespace Vanechart

// A warning box titled "Plotvane Test - Error!" with the lines "Error: <Number>", Description and
// "ProcName: <ProcName>". Failures while reporting are swallowed.
void ShowError(qint32 Number, const QString &Description, const QString &ProcName);
void ShowError(const Vanechart::Error &error, const QString &ProcName);
