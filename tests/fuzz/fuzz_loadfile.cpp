// Feeds arbitrary bytes to the chart file reader: it must read them or refuse them, never crash,
// hang or allocate without bound.
#include "chartfont.h"
#include "fileops.h"
#include "pvncategorycol.h"
#include "pvnrsrccol.h"
#include "uiservices.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static SilentUiServices ui;
    static Vanechart::UiServicesScope scope(&ui);
    static const QString fileName = dir.filePath(QStringLiteral("input.pvd"));

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    auto resources = Vanechart::pvnRsrcCol::create();
    auto categories = Vanechart::pvnCategoryCol::create();
    resources->setFont(Vanechart::ChartFont::create());
    Vanechart::FileOps::LoadFile(fileName, *resources, *categories);
    return 0;
}
