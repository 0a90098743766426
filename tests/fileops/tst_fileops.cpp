// Tests of writing and reading chart files through real files: golden bytes, flags, events,
// the earlier layout, messages and failures that well-formed files can cause.
#include "chartfixture.h"

#include <Vanechart/ChartJson>
#include <Vanechart/FileOps>
#include <Vanechart/pvnCategoryEl>
#include <Vanechart/pvnTaskEl>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Vanechart;

// Each test works on files in one temporary directory, with a recording UI service installed for
// the whole run. The messages and pointer changes that the file operations send can then be
// checked after each call.
class tst_FileOps : public QObject
{
    Q_OBJECT

private:
    // Holds every file the tests write. initTestCase checks it once, before any test uses path().
    QTemporaryDir m_dir;
    // Collects every message and pointer change the file operations send. init clears it before
    // each test, so sizes and indexes start from nothing.
    RecordingUiServices m_ui;
    // Installs m_ui as the UI services while it lives. It is made in initTestCase, so it covers
    // every test and ends with the test object.
    std::unique_ptr<UiServicesScope> m_scope;

    // An empty name gives the temporary directory itself, which the missing-files test uses for
    // its directory row.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Files of this process can grow to `bytes` at most while it lives, as on a disk that is
    // that full; writes past it fail instead of raising SIGXFSZ.
    class FileSizeLimit
    {
    public:
        // SIGXFSZ is ignored first, so a write past the limit fails with an error instead of
        // ending the process. Only the soft limit is lowered; the hard limit stays as it was.
        explicit FileSizeLimit(rlim_t bytes)
        {
            std::signal(SIGXFSZ, SIG_IGN);
            // Keeps the current limits so the destructor can put them back.
            getrlimit(RLIMIT_FSIZE, &m_old);
            rlimit limited = m_old;
            limited.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        // Restores the size limit when the block ends, so later saves and tests write full-size
        // files again.
        ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

    private:
        rlimit m_old {};
    };

    // The chart saved to a temporary file, read back as bytes.
    QByteArray savedBytes(Chart &chart)
    {
        // Every call writes the same name, so each save replaces the last one. Tests that reload
        // read back the most recent save from this path.
        const QString file = path(QStringLiteral("saved.pvd"));
        // A failed save returns a marker instead of the file, so a comparison against expected
        // bytes fails and shows why.
        if (!FileOps::SaveFile(file, *chart.resources, *chart.categories))
            return QByteArray("<save failed>");
        return fileBytes(file);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A single scope for the whole run; it is not rebuilt per test.
        m_scope = std::make_unique<UiServicesScope>(&m_ui);
    }
    void init() { m_ui.clear(); }

    void shouldWriteGoldenBytes_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("golden");
        // The false row saves the chart exactly as constructed, with no categories, resources or
        // texts added.
        QTest::newRow("empty chart is 101 bytes") << false << goldenPath("empty.pvd");
        QTest::newRow("chart with categories, texts and system colours")
            << true << goldenPath("chart.pvd");
    }
    void shouldWriteGoldenBytes()
    {
        QFETCH(bool, filled);
        QFETCH(QString, golden);
        Chart chart;
        if (filled)
            fillGoldenChart(chart);
        // Set so that the test can show a successful save clears Dirty.
        chart.resources->setDirty(true);

        QCOMPARE(savedBytes(chart), fileBytes(golden));
        QVERIFY(!chart.resources->Dirty());
        // The pointer is switched on for the save and back off when it ends, in that order.
        QCOMPARE(m_ui.pointerChanges, QList<bool>({ true, false }));
        QCOMPARE(shownMessages(m_ui), QString());
    }

    void shouldReadGoldenFileBackToTheSameBytes_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::newRow("empty chart") << goldenPath("empty.pvd");
        QTest::newRow("full chart") << goldenPath("chart.pvd");
    }
    void shouldReadGoldenFileBackToTheSameBytes()
    {
        QFETCH(QString, golden);
        Chart chart;
        // Loading then saving must reproduce the golden bytes exactly, so every field that is read
        // must also be written back unchanged.
        QVERIFY(FileOps::LoadFile(golden, *chart.resources, *chart.categories));
        QCOMPARE(savedBytes(chart), fileBytes(golden));
    }

    void shouldLoadIntoTheModelWithoutEvents()
    {
        // Starts from a chart that already holds a category, resources and a task, to show which
        // parts the load appends to and which it replaces.
        Chart chart;
        chart.categories->Add(QStringLiteral("Present"), 1);
        chart.resources->Add(QStringLiteral("Old"))->Tasks()->Add(1, 2);
        chart.resources->Add(QStringLiteral("Older"));
        // The spies count additions and removals made during the load. Zero for both shows the
        // load builds and clears resources with events suppressed.
        QSignalSpy added(chart.resources.get(), &pvnRsrcCol::ItemAdded);
        QSignalSpy removed(chart.resources.get(), &pvnRsrcCol::ItemRemoved);

        QVERIFY(FileOps::LoadFile(goldenPath("chart.pvd"), *chart.resources, *chart.categories));

        QCOMPARE(added.count(), 0);
        QCOMPARE(removed.count(), 0);
        // Events were suppressed for the load and must be switched back on once it ends.
        QVERIFY(!chart.resources->SuppressEvents());
        QVERIFY(!chart.resources->Dirty());
        QCOMPARE(m_ui.pointerChanges.constLast(), false);
        // Categories are appended to those present; resources are replaced.
        QCOMPARE(chart.categories->Count(), 3);
        QCOMPARE(chart.categories->Item(1)->Name(), QStringLiteral("Present"));
        // Items are numbered from 1, so item 3 is the second category from the file.
        QCOMPARE(chart.categories->Item(3)->Name(), QStringLiteral("Later"));
        QCOMPARE(chart.resources->Count(), qint16(3));
        const auto ann = chart.resources->Item(QStringLiteral("ann"));
        QCOMPARE(ann->Tasks()->Count(), qint16(3));
        // A task's category is kept as text, here the category's number.
        QCOMPARE(ann->Tasks()->Item(2)->Category(), QStringLiteral("2"));
        QVERIFY(!ann->Tasks()->Item(2)->Dirty());
        // The description holds characters outside ASCII, so this also checks decoding through the
        // code page.
        QCOMPARE(chart.resources->Description(), QStringLiteral("Caf\u00e9 \u2013 \u20ac5"));
        QCOMPARE(chart.resources->Font()->Name(), QStringLiteral("Tahoma"));
        QVERIFY(chart.resources->Font()->Bold());
        QCOMPARE(chart.resources->ExtraText(), QStringLiteral("extra"));
        QCOMPARE(chart.resources->ShadowColor(), 0x80000010u);
    }

    void shouldReadTheEarlierLayoutAndSaveItInTheCurrentOne()
    {
        Chart chart;
        chart.categories->Add(QStringLiteral("Keep"), 7);
        // The earlier layout carries no categories. The one present before stays, and nothing is
        // added.
        QSignalSpy categoryAdded(chart.categories.get(), &pvnCategoryCol::Added);

        QVERIFY(FileOps::LoadFile(goldenPath("earlier.pvd"), *chart.resources, *chart.categories));

        QCOMPARE(categoryAdded.count(), 0);
        QCOMPARE(chart.categories->Count(), 1);
        QCOMPARE(chart.resources->Title(), QStringLiteral("Old chart"));
        QCOMPARE(chart.resources->Count(), qint16(2));
        const auto tasks = chart.resources->Item(1)->Tasks();
        QCOMPARE(tasks->Count(), qint16(3));
        QCOMPARE(tasks->Item(3)->Description(), QStringLiteral("Three"));
        // Tasks in the earlier layout carry no category, so it reads back as an empty text.
        QCOMPARE(tasks->Item(3)->Category(), QString());
        QCOMPARE(chart.resources->Item(2)->Tasks()->Count(), qint16(0));
        QVERIFY(!chart.resources->Dirty());
        QVERIFY(!chart.resources->SuppressEvents());

        const QByteArray saved = savedBytes(chart);
        // Saving always writes the current layout. Bytes 4 to 7 are the format identifier, the
        // same span shouldRefuseOtherFormatsUntouched overwrites, and here they hold the current
        // format.
        QCOMPARE(saved.mid(4, 4), QByteArray::fromHex("d1070000"));
        // A fresh chart rereads the saved file. This shows the category kept from before the
        // earlier-layout load was saved with its colour.
        Chart reread;
        QVERIFY(FileOps::LoadFile(
            path(QStringLiteral("saved.pvd")), *reread.resources, *reread.categories));
        QCOMPARE(reread.categories->Item(1)->Name(), QStringLiteral("Keep"));
        QCOMPARE(reread.categories->Item(1)->Color(), 7u);
        QCOMPARE(reread.resources->Item(1)->Tasks()->Count(), qint16(3));
    }

    void shouldRefuseOtherFormatsUntouched_data()
    {
        QTest::addColumn<QByteArray>("formatId");
        // Zero, another positive identifier and -1 are each refused, using the full golden chart
        // as the rest of the file.
        QTest::newRow("format 0") << QByteArray::fromHex("00000000");
        QTest::newRow("format 2002") << QByteArray::fromHex("d2070000");
        QTest::newRow("format -1") << QByteArray::fromHex("ffffffff");
    }
    void shouldRefuseOtherFormatsUntouched()
    {
        QFETCH(QByteArray, formatId);
        QByteArray bytes = fileBytes(goldenPath("chart.pvd"));
        bytes.replace(4, 4, formatId);
        const QString file = path(QStringLiteral("other.pvd"));
        QVERIFY(writeFileBytes(file, bytes));
        Chart chart;
        // Set so the test can show that a refused file changes nothing in the chart.
        chart.resources->setTitle(QStringLiteral("Mine"));

        QVERIFY(!FileOps::LoadFile(file, *chart.resources, *chart.categories));

        QCOMPARE(shownMessages(m_ui),
            QStringLiteral("The specified file was saved with a non-compatable|version of "
                           "this software. This file can not be opened. [Error!]"));
        // The format refusal uses a warning icon; a missing file uses an information icon.
        QCOMPARE(m_ui.messages.at(0).icon, UiServices::Icon::Warning);
        QCOMPARE(chart.resources->Title(), QStringLiteral("Mine"));
        // The font keeps its default name, so nothing from the file was applied before the format
        // check failed.
        QCOMPARE(chart.resources->Font()->Name(), QStringLiteral("Arial"));
        QVERIFY(!chart.resources->SuppressEvents());
        QCOMPARE(m_ui.pointerChanges.constLast(), false);
    }

    void shouldReportMissingFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("no such file") << QStringLiteral("missing.pvd");
        // An empty name makes path() return the temporary directory, which exists but is no file.
        QTest::newRow("a directory") << QString();
        // Opening a pipe for reading would wait for a writer.
        QTest::newRow("a named pipe") << QStringLiteral("pipe.pvd");
    }
    void shouldReportMissingFiles()
    {
        QFETCH(QString, file);
        const QString target = path(file);
        // The fifo is made only when absent, because mkfifo fails on a name that already exists.
        if (file == QLatin1String("pipe.pvd") && !QFileInfo::exists(target))
            QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        Chart chart;
        // Events are suppressed beforehand to show that a failed load still switches them back on.
        chart.resources->setSuppressEvents(true);

        // An existing directory or pipe counts as no file, just like an absent name.
        QVERIFY(!FileOps::FileExists(target));
        QVERIFY(!FileOps::LoadFile(target, *chart.resources, *chart.categories));
        // LoadFile_Old shows the same message as LoadFile, so two identical lines are expected.
        QVERIFY(!FileOps::LoadFile_Old(target, *chart.resources));

        const QString message = QStringLiteral("The specified file does not exist. [Error!]");
        QCOMPARE(shownMessages(m_ui), message + u'\n' + message);
        // Information icon, unlike the warning shown for another format.
        QCOMPARE(m_ui.messages.at(0).icon, UiServices::Icon::Information);
        QVERIFY(!chart.resources->SuppressEvents());
    }

    // A second load of a file with categories stops at its first category, after the document
    // properties, font and settings were applied again and before the resources are cleared.
    void shouldKeepWhatWasAppliedWhenReloadFails()
    {
        Chart chart;
        const QString golden = goldenPath("chart.pvd");
        // The first load into a fresh chart succeeds; only the repeat fails.
        QVERIFY(FileOps::LoadFile(golden, *chart.resources, *chart.categories));
        chart.resources->setTitle(QStringLiteral("Changed"));
        // Drops the first resource's third task, so a task count of 2 afterwards shows the
        // resources were not rebuilt by the failed load.
        chart.resources->Item(1)->Tasks()->Remove(3);
        // Only the failed reload's report should be counted.
        m_ui.clear();

        QVERIFY(!FileOps::LoadFile(golden, *chart.resources, *chart.categories));

        QCOMPARE(m_ui.messages.size(), 1);
        // The report gives the number first and the procedure name last, with its lines separated
        // by CR LF.
        QVERIFY(m_ui.messages.at(0).text.startsWith(QStringLiteral("Error: 457\r\n")));
        QVERIFY(
            m_ui.messages.at(0).text.endsWith(QStringLiteral("\r\nProcedure: FileOps.LoadFile")));
        // The title from the file was applied again before the failure, replacing the edit.
        QCOMPARE(chart.resources->Title(), QStringLiteral("Plant schedule"));
        // The failing reload added no category to the two already present.
        QCOMPARE(chart.categories->Count(), 2);
        QCOMPARE(chart.resources->Item(1)->Tasks()->Count(), qint16(2));
        // Dirty stays set; the failed reload does not clear it.
        QVERIFY(chart.resources->Dirty());
        QVERIFY(!chart.resources->SuppressEvents());
    }

    // The model lets a resource be renamed to another's name and a task's ends be moved onto a
    // neighbour; the saved chart must come back whole.
    void shouldLoadBackWhatItSaved_data()
    {
        // Each number selects a set of edits applied below; 4 combines the edits of rows 0 and 2.
        QTest::addColumn<int>("change");
        QTest::newRow("resource renamed to another's name, with tasks") << 0;
        QTest::newRow("resource renamed in another letter case, without tasks") << 1;
        QTest::newRow("task start moved into its neighbour") << 2;
        QTest::newRow("task end moved into its neighbour") << 3;
        QTest::newRow("renamed and moved") << 4;
    }
    void shouldLoadBackWhatItSaved()
    {
        QFETCH(int, change);
        Chart source;
        // A whole-point size keeps the round trip exact; see shouldStoreFontSizesInWholePoints.
        source.resources->Font()->setSize(8); // the file keeps whole points
        auto ann = source.resources->Add(QStringLiteral("Ann"));
        ann->Tasks()->Add(1, 3);
        ann->Tasks()->Add(4, 5);
        auto bob = source.resources->Add(QStringLiteral("Bob"));
        // Row 1 leaves Bob without tasks, so the case-differing name stands alone.
        if (change != 1)
            bob->Tasks()->Add(3, 4, QStringLiteral("Bob's"));
        if (change == 0 || change == 4)
            bob->setName(QStringLiteral("Ann"));
        if (change == 1)
            bob->setName(QStringLiteral("ANN"));
        if (change == 2 || change == 4)
            ann->Tasks()->Item(2)->setXStart(2);
        if (change == 3)
            ann->Tasks()->Item(1)->setXEnd(4.5);
        const QByteArray saved = savedBytes(source);
        // Cleared so only messages from the load are checked.
        m_ui.clear();

        Chart chart;
        QVERIFY(FileOps::LoadFile(
            path(QStringLiteral("saved.pvd")), *chart.resources, *chart.categories));

        QCOMPARE(shownMessages(m_ui), QString());
        // Comparing both models through their JSON form covers names, colours, tasks and their
        // order in one check.
        QCOMPARE(ChartJson::toJson(*chart.resources, *chart.categories, 0),
            ChartJson::toJson(*source.resources, *source.categories, 0));
        // The name lookup finds Ann, added first, with her two tasks, even where Bob now has the
        // same name or the same letters in another case.
        QCOMPARE(chart.resources->Item(QStringLiteral("Ann"))->Tasks()->Count(), qint16(2));
        QVERIFY(!chart.resources->Dirty());
        // What came back saves to the same bytes.
        QCOMPARE(savedBytes(chart), saved);
    }

    // Sizes are stored in whole points, halves to even; the smallest stored size is 1 point,
    // since a font refuses 0 when the file is read back.
    void shouldStoreFontSizesInWholePoints_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("readBack");
        // 8.25 rounds down to 8; 10.5 lies halfway and goes to the even 10.
        QTest::newRow("quarter point") << 8.25 << 8.0;
        QTest::newRow("half to even") << 10.5 << 10.0;
        QTest::newRow("below half a point") << 0.25 << 1.0;
        QTest::newRow("half a point") << 0.5 << 1.0;
    }
    void shouldStoreFontSizesInWholePoints()
    {
        QFETCH(double, size);
        QFETCH(double, readBack);
        Chart chart;
        chart.resources->Font()->setSize(size);
        // The return value is not needed; the reread below opens the file this save wrote.
        savedBytes(chart);
        Chart reread;
        QVERIFY(FileOps::LoadFile(
            path(QStringLiteral("saved.pvd")), *reread.resources, *reread.categories));
        QCOMPARE(reread.resources->Font()->Size(), readBack);
    }

    void shouldStoreTextsInTheCodePage_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("letters of the code page")
            << QStringLiteral("\u00e9\u20ac\u2030\u0178") << QByteArray::fromHex("0400e980899f")
            << QStringLiteral("\u00e9\u20ac\u2030\u0178");
        QTest::newRow("unassigned bytes survive")
            << QStringLiteral("\u0081\u009d") << QByteArray::fromHex("0200819d")
            << QStringLiteral("\u0081\u009d");
        QTest::newRow("longest text is kept")
            << QString(32767, u'a') << QByteArray::fromHex("ff7f") + QByteArray(32767, 'a')
            << QString(32767, u'a');
    }
    void shouldStoreTextsInTheCodePage()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        Chart chart;
        chart.resources->setTitle(title);

        // The title is the first text in the file, so its length starts at offset 8.
        QCOMPARE(savedBytes(chart).mid(8, stored.size()), stored);
        Chart reread;
        QVERIFY(FileOps::LoadFile(
            path(QStringLiteral("saved.pvd")), *reread.resources, *reread.categories));
        QCOMPARE(reread.resources->Title(), readBack);
    }

    // A text the file cannot hold would come back changed, or make two names equal: saving
    // refuses it, naming the element and the text, and keeps the old file and Dirty.
    void shouldRefuseTextsTheFileCannotHold_data()
    {
        // Selects which text carries the value: 0 title, 1 second resource's name, 2 task
        // description, 3 task category, 4 category name.
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("title outside the code page")
            << 0 << QStringLiteral("\u03a9mega")
            << QStringLiteral("the title \"\u03a9mega\": the character U+03A9 is not");
        QTest::newRow("resource name outside the basic plane")
            << 1 << QStringLiteral("Ann \U0001F600")
            << QStringLiteral("the name of resource 2 \"Ann \U0001F600\": the character U+1F600");
        QTest::newRow("task description too long")
            << 2 << QString(32768, u'b')
            << QStringLiteral("the description of task 1 of resource 1 \"Ann\" \"bbbb");
        QTest::newRow("task category")
            << 3 << QStringLiteral("\u4e2d") << QStringLiteral("the category of task 1");
        QTest::newRow("category name")
            << 4 << QStringLiteral("\u0100") << QStringLiteral("the name of category 1");
    }
    void shouldRefuseTextsTheFileCannotHold()
    {
        QFETCH(int, element);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("kept.pvd"));
        // An existing file with other contents shows that a refused save leaves the target
        // untouched.
        QVERIFY(writeFileBytes(file, "old chart"));
        Chart chart;
        auto ann = chart.resources->Add(QStringLiteral("Ann"));
        if (element == 0)
            chart.resources->setTitle(text);
        if (element == 1)
            chart.resources->Add(text);
        if (element == 2 || element == 3)
            ann->Tasks()->Add(
                1, 2, element == 2 ? text : QString(), element == 3 ? text : QString());
        if (element == 4)
            chart.categories->Add(text);

        QVERIFY(!FileOps::SaveFile(file, *chart.resources, *chart.categories));

        QCOMPARE(m_ui.messages.size(), 1);
        QVERIFY2(m_ui.messages.at(0).text.startsWith(
                     QStringLiteral("Error: 5\r\nA chart file cannot hold ") + message),
            qPrintable(m_ui.messages.at(0).text));
        QVERIFY(m_ui.messages.at(0).text.endsWith(QStringLiteral("Procedure: FileOps.SaveFile")));
        // Kept under 400 characters even for the 32768-character description, so the message
        // quotes only part of it.
        QVERIFY(m_ui.messages.at(0).text.size() < 400);
        QCOMPARE(fileBytes(file), QByteArray("old chart"));
        QVERIFY(chart.resources->Dirty());
    }

    // Saving writes a new file next to the target and renames it over the target only when it
    // is complete: a failure half-way leaves the old chart and no stray file.
    void shouldKeepTheTargetWhenSavingFails_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("withFont");
        QTest::addColumn<QString>("report");
        // Without a font, the save fails part way through writing, in a folder that exists.
        QTest::newRow("failure half-way")
            << QStringLiteral("keep/chart.pvd") << false << QStringLiteral("Error: 91\r\n");
        // The folder none is never made, so the target cannot be created and no old file exists to
        // check.
        QTest::newRow("folder missing")
            << QStringLiteral("none/chart.pvd") << true << QStringLiteral("Error: 75\r\n");
        // The folder exists, but a zero size limit makes the first write fail.
        QTest::newRow("disk full") << QStringLiteral("full/chart.pvd") << true
                                   << QStringLiteral("Error: 57\r\n");
    }
    void shouldKeepTheTargetWhenSavingFails()
    {
        QFETCH(QString, target);
        QFETCH(bool, withFont);
        QFETCH(QString, report);
        // Only keep and full are made; none must stay absent.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("keep")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("full")));
        const QString file = path(target);
        // False for the missing folder, which also skips the checks on the old file at the end.
        const bool existed = writeFileBytes(file, "old chart");
        Chart chart;
        fillGoldenChart(chart);
        if (!withFont)
            chart.resources->setFont(nullptr);

        if (target.startsWith(QLatin1String("full/"))) {
            // Any write fails while the limit lives. It ends with this block, so the checks below
            // and later tests write normally.
            const FileSizeLimit full(0);
            QVERIFY(!FileOps::SaveFile(file, *chart.resources, *chart.categories));
        } else {
            QVERIFY(!FileOps::SaveFile(file, *chart.resources, *chart.categories));
        }

        QCOMPARE(m_ui.messages.size(), 1);
        QVERIFY2(m_ui.messages.at(0).text.startsWith(report), qPrintable(m_ui.messages.at(0).text));
        QVERIFY(m_ui.messages.at(0).text.endsWith(QStringLiteral("Procedure: FileOps.SaveFile")));
        // The pointer goes on and off even when the save fails.
        QCOMPARE(m_ui.pointerChanges, QList<bool>({ true, false }));
        QVERIFY(chart.resources->Dirty());
        if (existed) {
            QCOMPARE(fileBytes(file), QByteArray("old chart"));
            // Only the target is left in its folder, hidden entries included. This shows the file
            // written next to it was removed.
            QCOMPARE(QFileInfo(file).dir().entryList(QDir::Files | QDir::Hidden),
                QStringList({ QStringLiteral("chart.pvd") }));
        }
    }

    // Renaming a new file over a pipe, a device or a folder would replace it; a link to a
    // regular file saves into the file it names and stays a link.
    void shouldSaveOnlyOverRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        QTest::newRow("named pipe") << QStringLiteral("pipe") << false;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("link to a named pipe") << QStringLiteral("link to pipe") << false;
        QTest::newRow("link to a regular file") << QStringLiteral("link to file") << true;
    }
    void shouldSaveOnlyOverRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        // Its own directory, so the pipe, links and folder never meet files from other tests.
        QTemporaryDir dir;
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        const QString file = dir.filePath(QStringLiteral("file.pvd"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(writeFileBytes(file, "old chart"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // QFile::link makes a symbolic link on this platform.
        QVERIFY(QFile::link(pipe, dir.filePath(QStringLiteral("link to pipe"))));
        QVERIFY(QFile::link(file, dir.filePath(QStringLiteral("link to file"))));
        const QString target = dir.filePath(kind);
        Chart chart;
        fillGoldenChart(chart);

        // Only the link to a regular file may be saved through; every other kind is refused.
        QCOMPARE(FileOps::SaveFile(target, *chart.resources, *chart.categories), saved);

        if (saved) {
            QCOMPARE(shownMessages(m_ui), QString());
            // The target is still a link, and the golden bytes went into the file it names.
            QVERIFY(QFileInfo(target).isSymLink());
            QCOMPARE(fileBytes(file), fileBytes(goldenPath("chart.pvd")));
        } else {
            QVERIFY(m_ui.messages.at(0).text.startsWith(QStringLiteral("Error: 75\r\n")));
            QVERIFY(m_ui.messages.at(0).text.contains(QStringLiteral("is not a regular file")));
            QVERIFY(chart.resources->Dirty());
            // The pipe was not replaced by a regular file.
            QVERIFY(!QFileInfo(pipe).isFile());
            QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
            // The regular file is untouched, even when a link to it is among the refused targets.
            QCOMPARE(fileBytes(file), QByteArray("old chart"));
        }
    }

    void shouldDeleteFilesIgnoringFailures()
    {
        const QString file = path(QStringLiteral("gone.pvd"));
        QVERIFY(writeFileBytes(file, "x"));
        // The second call deletes a file that no longer exists, and the third targets a directory.
        // Neither call stops the test, and the directory stays.
        FileOps::DeleteFile(file);
        QVERIFY(!QFile::exists(file));
        FileOps::DeleteFile(file);
        FileOps::DeleteFile(m_dir.path());
        QVERIFY(QFileInfo(m_dir.path()).isDir());
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_FileOps)
#include "tst_fileops.moc"
