// Tests of reading shortened and hostile chart files: every failure is a read error reported
// with the reader's name, nothing is built from a bad count, and the load always ends cleanly.
#include "chartfixture.h"

#include <Vanechart/FileOps>

#include <QTemporaryDir>
#include <QTest>

using namespace Vanechart;

// Each test writes damaged bytes to one file name in its own temporary directory and checks the
// single error report the load shows.
class tst_FileOpsDamaged : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    RecordingUiServices m_ui;
    std::unique_ptr<UiServicesScope> m_scope;

    // Loads the bytes into the chart; returns LoadFile's result.
    bool load(const QByteArray &bytes, Chart &chart)
    {
        // The same name each time, so each call replaces the previous damaged file.
        const QString file = m_dir.filePath(QStringLiteral("damaged.pvd"));
        // Ends the run, because otherwise the load would read stale bytes.
        if (!writeFileBytes(file, bytes))
            qFatal("cannot write the test file");
        // Cleared here rather than in an init slot, so verifyReadError sees only this load's
        // messages.
        m_ui.clear();
        return FileOps::LoadFile(file, *chart.resources, *chart.categories);
    }

    // Exactly one message: the error report with this number and a reader's name.
    void verifyReadError(int number)
    {
        QCOMPARE(m_ui.messages.size(), 1);
        const QString text = m_ui.messages.at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("Error: %1\r\n").arg(number)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Procedure: FileOps.LoadFile")), qPrintable(text));
        // The pointer is switched back off even after a failed read.
        QCOMPARE(m_ui.pointerChanges.constLast(), false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_scope = std::make_unique<UiServicesScope>(&m_ui);
    }

    // No header, no format test: the font record is the first read and fails.
    void shouldReportZeroLengthFileAtItsFont()
    {
        Chart chart;
        chart.resources->setTitle(QStringLiteral("Mine"));
        QVERIFY(!load(QByteArray(), chart));
        verifyReadError(62);
        // The title and the default font show that nothing from the empty file was applied.
        QCOMPARE(chart.resources->Title(), QStringLiteral("Mine"));
        QCOMPARE(chart.resources->Font()->Name(), QStringLiteral("Arial"));
        QVERIFY(!chart.resources->SuppressEvents());
    }

    void shouldReportEveryShortenedFile_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::newRow("current layout") << goldenPath("chart.pvd");
        QTest::newRow("earlier layout") << goldenPath("earlier.pvd");
    }
    void shouldReportEveryShortenedFile()
    {
        QFETCH(QString, golden);
        const QByteArray whole = fileBytes(golden);
        // Every prefix from 1 byte up to one byte short must fail with 62, so no shortened file is
        // taken as loaded. Size 0 is the zero-length test.
        for (qsizetype size = 1; size < whole.size(); ++size) {
            Chart chart;
            // The failing prefix size is printed so the byte where reading stopped short can be
            // found.
            QVERIFY2(!load(whole.left(size), chart), qPrintable(QString::number(size)));
            verifyReadError(62);
            QVERIFY(!chart.resources->SuppressEvents());
        }
    }

    // Counts and lengths sit at fixed offsets of the empty chart: title length at 8, category
    // count at 93, resource count at 97.
    void shouldRefuseBadCountsBeforeAddingAnything_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("resources");
        const QByteArray none;
        // The bytes of one resource record up to its task count, which each row's tail then
        // supplies.
        const QByteArray oneResource = QByteArray::fromHex("0100"
                                                           "41"
                                                           "00000000");
        // Negative counts and lengths are expected as 59; counts larger than the bytes left are
        // expected as 62.
        QTest::newRow("negative text length")
            << 8 << QByteArray::fromHex("ffff") << none << 59 << 1;
        QTest::newRow("text longer than the file")
            << 8 << QByteArray::fromHex("ff7f") << none << 62 << 1;
        QTest::newRow("negative category count")
            << 93 << QByteArray::fromHex("ffffffff") << none << 59 << 1;
        QTest::newRow("category count 99999")
            << 93 << QByteArray::fromHex("9f860100") << none << 62 << 1;
        QTest::newRow("two categories, one byte short")
            << 93 << QByteArray::fromHex("02000000") << QByteArray(7, 0) << 62 << 1;
        // The largest positive count must be refused from the bytes left, before any category is
        // made.
        QTest::newRow("largest category count")
            << 93 << QByteArray::fromHex("ffffff7f") << none << 62 << 1;
        QTest::newRow("negative resource count")
            << 97 << QByteArray::fromHex("ffffffff") << none << 59 << 0;
        QTest::newRow("largest resource count")
            << 97 << QByteArray::fromHex("ffffff7f") << none << 62 << 0;
        QTest::newRow("largest task count")
            << 97 << QByteArray::fromHex("01000000")
            << oneResource + QByteArray::fromHex("ffffff7f") << 62 << 1;
        QTest::newRow("negative task count")
            << 97 << QByteArray::fromHex("01000000")
            << oneResource + QByteArray::fromHex("ffffffff") << 59 << 1;
    }
    void shouldRefuseBadCountsBeforeAddingAnything()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, tail);
        QFETCH(int, error);
        QFETCH(int, resources);
        QByteArray bytes = fileBytes(goldenPath("empty.pvd"));
        // Overwrites the count or length in place, keeping the file's size, then appends the row's
        // tail.
        bytes.replace(offset, value.size(), value);
        bytes.append(tail);
        Chart chart;
        // A resource present before the load shows whether the load reached the point of clearing
        // resources.
        chart.resources->Add(QStringLiteral("Before"));

        QVERIFY(!load(bytes, chart));

        verifyReadError(error);
        // The bad count is never used to add categories, so none appear.
        QCOMPARE(chart.categories->Count(), 0);
        // Rows failing at the title or a category keep the resource added before the load; rows
        // failing at the resource count leave none.
        QCOMPARE(chart.resources->Count(), qint16(resources));
        QVERIFY(!chart.resources->SuppressEvents());
    }

    // A font the model refuses (size 0) is a failure like any other.
    void shouldReportRefusedFontValues()
    {
        QByteArray bytes = fileBytes(goldenPath("empty.pvd"));
        // Four zero bytes at offset 27 set the font size to 0, which the font refuses.
        bytes.replace(27, 4, QByteArray(4, 0));
        Chart chart;
        QVERIFY(!load(bytes, chart));
        verifyReadError(380);
    }
};

QTEST_GUILESS_MAIN(tst_FileOpsDamaged)
#include "tst_fileops_damaged.moc"
