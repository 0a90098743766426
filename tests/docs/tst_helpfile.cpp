// The Qt help file of the reference: registered in a help collection, it answers the editor's
// context help for classes and members by their qualified names, with pages that say something.
#include <QFile>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QTemporaryDir>
#include <QTest>

class tst_HelpFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // VANECHART_QCH is a path fixed when the test is built. Without that file the whole test
        // case is skipped rather than failed, since the help file comes from a separate docs
        // target.
        if (!QFile::exists(QStringLiteral(VANECHART_QCH)))
            QSKIP("no help file: build the docs target first");
        QVERIFY(m_dir.isValid());
        // The collection file lives in the temporary directory, so each run starts from an empty
        // collection and leaves nothing behind.
        m_engine = std::make_unique<QHelpEngineCore>(m_dir.filePath(QStringLiteral("c.qhc")));
        m_engine->setReadOnly(false); // registering writes the collection file
        // setupData has to succeed before the help file can be registered. Each failure prints the
        // engine's own error text.
        QVERIFY2(m_engine->setupData(), qPrintable(m_engine->error()));
        QVERIFY2(m_engine->registerDocumentation(QStringLiteral(VANECHART_QCH)),
            qPrintable(m_engine->error()));
    }

    void contextHelpFindsThePage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("text");
        // Each row pairs a qualified identifier with bytes that the first page found for it must
        // contain. The widget row looks for its signal's name on the class page.
        QTest::newRow("widget") << "Vanechart::Plotvane" << QByteArray("BarClick");
        QTest::newRow("member") << "Vanechart::Plotvane::GoPrint" << QByteArray("GoPrint");
        QTest::newRow("signal") << "Vanechart::Plotvane::BarClick" << QByteArray("BarClick");
        QTest::newRow("collection") << "Vanechart::pvnRsrcCol" << QByteArray("pvnRsrcCol");
        QTest::newRow("file function") << "Vanechart::FileOps::LoadFile" << QByteArray("LoadFile");
        QTest::newRow("enum value") << "Vanechart::UiServices::Question" << QByteArray("Question");
        QTest::newRow("print component") << "Sheetcraft::PrintOptions" << QByteArray("PrintOptions");
        QTest::newRow("item model") << "Vanechart::ChartItemModel" << QByteArray("ChartItemModel");
    }

    void contextHelpFindsThePage()
    {
        QFETCH(QString, id);
        QFETCH(QByteArray, text);
        const QList<QHelpLink> links = m_engine->documentsForIdentifier(id);
        // An identifier with no links fails here, with the identifier as the message.
        QVERIFY2(!links.isEmpty(), qPrintable(id));
        const QByteArray page = m_engine->fileData(links.first().url);
        QVERIFY(page.contains(text));
    }

private:
    QTemporaryDir m_dir;
    // m_engine is declared after m_dir, so it is destroyed first and releases the collection file
    // before the directory is removed.
    std::unique_ptr<QHelpEngineCore> m_engine;
};

QTEST_GUILESS_MAIN(tst_HelpFile)
#include "tst_helpfile.moc"
