// What the fuzzer and the regression test do with every input: read it as a chart file, as JSON
// and as a CSV table, and put whatever loads through saving, JSON, CSV, drawing and hit tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace ChartExercise {

// Runs every step on the input, using files in workDir. Refusals with a message are fine; the
// result names the first broken promise (a saved chart that does not load back equal, a hit
// test pointing at no task, ...), or is empty. Needs a QGuiApplication for the drawing.
QString run(const QByteArray &input, const QString &workDir);

} // namespace ChartExercise
