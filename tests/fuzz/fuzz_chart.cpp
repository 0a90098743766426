// Feeds arbitrary bytes to the chart readers, as a chart file, as JSON and as a CSV table, and
// puts whatever loads through saving, the JSON and CSV forms, drawing and hit tests: nothing may
// crash, hang, allocate without bound or break a promise that ChartExercise checks.
#include "chartexercise.h"

#include <Vanechart/UiServices>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Message boxes answered at once and not kept, so memory stays flat over millions of runs.
class SilentUiServices : public Vanechart::UiServices
{
public:
    Answer messageBox(const QString &, Icon, const QString &, Buttons) override
    {
        return Answer::Ok;
    }
    void setBusyPointer(bool) override { }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Drawing measures and draws text, which needs a GUI application; none needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static SilentUiServices ui;
    static Vanechart::UiServicesScope scope(&ui);

    const QString failure = ChartExercise::run(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), dir.path());
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "broken promise: %s\n", failure.toLocal8Bit().constData());
        std::abort();
    }
    return 0;
}
