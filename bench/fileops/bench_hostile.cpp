// Loading charts built to be slow: one resource with 30 000 tasks, two wide tasks first and then
// zero-length tasks that fall between them, so that every addition is tested against a
// resource full of tasks.
#include <Vanechart/ChartFont>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryCol>
#include <Vanechart/pvnRsrcCol>
#include <Vanechart/RecordingUiServices>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace Vanechart;

namespace {

// Collects values as little-endian bytes. put writes exactly sizeof(T) bytes, so the width of each
// field is chosen by the cast at the call.
class Bytes
{
public:
    template<typename T> void put(T value)
    {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        m_bytes.append(raw, sizeof raw);
    }
    // The double's bit pattern is copied into a 64-bit integer, so its eight bytes are written in
    // little-endian order.
    void putDouble(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        put(bits);
    }
    // A 16-bit length followed by the raw bytes, with no terminator: "Arial" becomes 05 00 and
    // then five bytes.
    void putText(const QByteArray &text)
    {
        put(qint16(text.size()));
        m_bytes.append(text);
    }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray hostileChart(int taskCount)
{
    Bytes out;
    out.put(quint32(0x40066666)); // version 2.1 as a float
    out.put(qint32(2001));
    for (int i = 0; i < 4; ++i)
        out.putText(QByteArray());
    out.put(qint16(0));
    out.put(qint16(0));
    out.putText("Arial");
    out.put(qint32(8));
    out.put(qint16(0));
    out.put(qint16(0));
    out.put(qint32(400));
    out.put(qint32(0));
    out.put(qint16(0));
    out.putText(QByteArray());
    out.put(qint32(0));
    out.putDouble(10);
    out.putDouble(taskCount + 200.0);
    out.putDouble(0);
    out.put(qint32(0));
    out.put(qint32(0));
    out.put(qint16(-1));
    out.put(qint32(0));
    out.putText(QByteArray());
    out.putText(QByteArray());
    out.put(qint32(0)); // no categories
    out.put(qint32(1));
    out.putText("Hostile");
    out.put(qint32(0xFF0000));
    // This count includes the two wide tasks. The loop below writes the other taskCount − 2.
    out.put(qint32(taskCount));
    const double gapStart = 100;
    const double gapEnd = gapStart + taskCount;
    // With taskCount 7500 the wide tasks are [0, 100] and [7600, 7700]. The zero-length tasks run
    // from x = 101 (i = 2) to x = 7598 (i = 7499), all inside the gap.
    const double wide[][2] = { { 0, gapStart }, { gapEnd, gapEnd + 100 } };
    for (const auto &task : wide) {
        out.putDouble(task[0]);
        out.putDouble(task[1]);
        out.putText("wide");
        out.putText(QByteArray());
    }
    for (int i = 2; i < taskCount; ++i) {
        const double x = gapStart + i - 1;
        out.putDouble(x);
        out.putDouble(x);
        out.putText(QByteArray());
        out.putText(QByteArray());
    }
    return out.bytes();
}

void BM_LoadHostileTaskOrder(benchmark::State &state)
{
    RecordingUiServices ui;
    UiServicesScope scope(&ui);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hostile.pvd"));
    {
        QFile out(file);
        // The file is written once, and closing QFile at the end of the block flushes it before
        // any load reads it.
        if (!out.open(QIODevice::WriteOnly) || out.write(hostileChart(int(state.range(0)))) < 0) {
            state.SkipWithError("cannot write the chart");
            return;
        }
    }
    for (auto _ : state) {
        // New collections on each pass, so every load starts from an empty chart.
        auto resources = pvnRsrcCol::create();
        auto categories = pvnCategoryCol::create();
        resources->setFont(ChartFont::create());
        if (!FileOps::LoadFile(file, *resources, *categories))
            state.SkipWithError("load failed");
    }
    // Together with Complexity(), this fits load time against the task count over the doubling
    // arguments 7500, 15000 and 30000.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadHostileTaskOrder)
    ->Unit(benchmark::kMillisecond)
    ->Arg(7500)
    ->Arg(15000)
    ->Arg(30000)
    ->Complexity();

} // namespace

BENCHMARK_MAIN();
