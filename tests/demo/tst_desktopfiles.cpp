// Plotvane Test tests: the desktop entry, MIME type and icons that cmake --install puts in place,
// checked with the desktop's own tools and Qt's MIME database.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Result of one run of an outside tool: the exit code, or -1 when the tool did not finish or did
// not exit normally, and whatever it wrote to standard output and standard error, merged.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Starts the program and waits up to 120000 ms for it. If it never starts or runs past that, the
// output is Qt's error string, so the failure message still says what went wrong.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return Run { -1, process.errorString() };
    // A crash also gives -1, because exitCode() only means something after a normal exit.
    return Run { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAll()) };
}

} // namespace

class TestDesktopFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void desktopEntryIsValid();
    void mimeDatabaseKnowsCharts_data();
    void mimeDatabaseKnowsCharts();

private:
    // Install prefix for the whole test case. initTestCase fills it, and every later slot reads
    // from it.
    QTemporaryDir prefix;
    QString share;
};

void TestDesktopFiles::initTestCase()
{
    QVERIFY(prefix.isValid());
    share = prefix.filePath(QStringLiteral("share"));
    // Installs only the "program" component of the build directory into the temporary prefix. The
    // later checks therefore see the files that the install step itself puts in place.
    const Run install = run(QStringLiteral(PLOTVANE_CMAKE),
        { QStringLiteral("--install"), QStringLiteral(PLOTVANE_BUILD_DIR),
            QStringLiteral("--prefix"), prefix.path(), QStringLiteral("--component"),
            QStringLiteral("program") });
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    // From here on the MIME database is the installed one alone.
    qputenv("XDG_DATA_DIRS", share.toLocal8Bit());
    // Pointing the user data directory at the prefix as well keeps the user's own MIME entries out
    // of the lookups.
    qputenv("XDG_DATA_HOME", share.toLocal8Bit());
    const Run update
        = run(QStringLiteral("update-mime-database"), { share % QStringLiteral("/mime") });
    // Any output from update-mime-database fails the test, not only a non-zero exit. A warning
    // about the installed XML counts as a failure.
    QVERIFY2(update.exitCode == 0 && update.output.isEmpty(), qPrintable(update.output));
}

void TestDesktopFiles::installedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("program") << "bin/plotvane-test";
    QTest::newRow("desktop entry") << "share/applications/plotvane-test.desktop";
    QTest::newRow("MIME type") << "share/mime/packages/plotvane-test.xml";
    QTest::newRow("program icon") << "share/icons/hicolor/scalable/apps/plotvane-test.svg";
    QTest::newRow("chart icon")
        << "share/icons/hicolor/scalable/mimetypes/application-x-plotvane-chart.svg";
}

void TestDesktopFiles::installedFiles()
{
    QFETCH(QString, file);
    // The relative path is the failure message, so a failing row names the missing file.
    QVERIFY2(QFile::exists(prefix.filePath(file)), qPrintable(file));
}

void TestDesktopFiles::desktopEntryIsValid()
{
    const QString entry = share % QStringLiteral("/applications/plotvane-test.desktop");
    const Run validate = run(QStringLiteral("desktop-file-validate"), { entry });
    // Hints and warnings from the validator fail the test too, since any non-blank output is
    // treated as a failure.
    QVERIFY2(
        validate.exitCode == 0 && validate.output.trimmed().isEmpty(), qPrintable(validate.output));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Matching with a newline on each side forces a whole line. A longer MimeType list or an Exec
    // line with other arguments does not match.
    QVERIFY(content.contains("\nMimeType=application/x-plotvane-chart;\n"));
    QVERIFY(content.contains("\nExec=plotvane-test %F\n"));
}

void TestDesktopFiles::mimeDatabaseKnowsCharts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("chart");
    // The macro is a string literal, so it joins the path literal at compile time.
    const QString sample = QStringLiteral(PLOTVANE_SOURCE_DIR "/examples/sample.pvd");
    const QString earlier = QStringLiteral(PLOTVANE_SOURCE_DIR "/tests/fileops/data/earlier.pvd");
    QTest::newRow("by name") << sample << "chart.pvd" << true;
    // Without the .pvd suffix, the type can only come from the file's content.
    QTest::newRow("by content") << sample << "chart" << true;
    QTest::newRow("earlier layout by content") << earlier << "old-chart" << true;
    // An empty source makes the test write a plain text file instead of copying one.
    QTest::newRow("other content without name") << QString() << "notes" << false;
}

void TestDesktopFiles::mimeDatabaseKnowsCharts()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(bool, chart);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    if (source.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("Some notes, not a chart.\n");
    } else {
        QVERIFY(QFile::copy(source, file));
    }
    // Only "is it the chart type" is compared, so the false row passes whatever other type is
    // detected.
    QCOMPARE(
        QMimeDatabase().mimeTypeForFile(file).name() == u"application/x-plotvane-chart", chart);
}

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
