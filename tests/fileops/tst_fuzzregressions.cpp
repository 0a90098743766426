// Runs the fuzzing corpus and every input the fuzzer ever found through what the fuzzer does
// with them: read as a chart file and as JSON, saved, converted, drawn and hit-tested. Each one
// is read or refused with a message, and no promise breaks.
#include "chartexercise.h"
#include "chartfixture.h"

#include <Vanechart/FileOps>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Vanechart;

class tst_FuzzRegressions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldReadOrRefuseEveryInput_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *folder : { "corpus", "regressions" }) {
            const QDir dir(QStringLiteral(VANECHART_FUZZ_DIR "/") + QLatin1String(folder));
            for (const QFileInfo &info : dir.entryInfoList(QDir::Files)) {
                const QByteArray name = QByteArray(folder) + '/' + info.fileName().toLocal8Bit();
                QTest::newRow(name.constData()) << info.filePath();
            }
        }
    }
    void shouldReadOrRefuseEveryInput()
    {
        QFETCH(QString, file);
        RecordingUiServices ui;
        UiServicesScope scope(&ui);
        Chart chart;
        const bool loaded = FileOps::LoadFile(file, *chart.resources, *chart.categories);
        QVERIFY(loaded || !ui.messages.isEmpty());
        QVERIFY(!chart.resources->SuppressEvents());

        QTemporaryDir dir;
        const QString failure = ChartExercise::run(fileBytes(file), dir.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_MAIN(tst_FuzzRegressions)
#include "tst_fuzzregressions.moc"
