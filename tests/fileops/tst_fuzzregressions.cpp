// Runs the fuzzing corpus and every input the fuzzer ever found through LoadFile: each one is
// either read or refused with a message, never a crash.
#include "chartfixture.h"

#include "fileops.h"

#include <QDir>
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
    }
};

QTEST_GUILESS_MAIN(tst_FuzzRegressions)
#include "tst_fuzzregressions.moc"
