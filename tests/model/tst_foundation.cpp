// Tests of the model's groundwork: rounding, the font object and the user-services seam.
#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/Rounding>

#include <QTest>
#include <limits>

using namespace Vanechart;

class TestFoundation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");

        QTest::newRow("0.5 down to 0") << 0.5 << 0.0;
        QTest::newRow("1.5 up to 2") << 1.5 << 2.0;
        QTest::newRow("2.5 down to 2") << 2.5 << 2.0;
        QTest::newRow("-2.5 up to -2") << -2.5 << -2.0;
        QTest::newRow("-3.5 down to -4") << -3.5 << -4.0;
        QTest::newRow("2.4 down") << 2.4 << 2.0;
        QTest::newRow("2.6 up") << 2.6 << 3.0;
        QTest::newRow("just below a half") << 0.49999999999999994 << 0.0;
    }

    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    void roundingOverflows_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits16");
        QTest::addColumn<bool>("fits32");

        QTest::newRow("32767.4") << 32767.4 << true << true;
        QTest::newRow("32767.5 rounds to 32768") << 32767.5 << false << true;
        QTest::newRow("-32768.5 rounds to -32768") << -32768.5 << true << true;
        QTest::newRow("2147483647") << 2147483647.0 << false << true;
        QTest::newRow("2147483647.5") << 2147483647.5 << false << false;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << false;
    }

    void roundingOverflows()
    {
        QFETCH(double, value);
        QFETCH(bool, fits16);
        QFETCH(bool, fits32);
        auto fits = [](auto f) {
            try {
                f();
                return true;
            } catch (const Error &e) {
                return e.number() == Error::Overflow ? false : throw;
            }
        };
        QCOMPARE(fits([&] { roundToInt16(value); }), fits16);
        QCOMPARE(fits([&] { roundToInt32(value); }), fits32);
    }

    void halvingTruncatesTowardsZero()
    {
        QCOMPARE(halved(5), 2);
        QCOMPARE(halved(-5), -2);
    }

    void fontBoldFollowsWeight()
    {
        auto font = ChartFont::create();
        QCOMPARE(font->Name(), QStringLiteral("Arial"));
        QVERIFY(!font->Bold());
        font->setBold(true);
        QCOMPARE(font->Weight(), 700);
        font->setWeight(549);
        QVERIFY(!font->Bold());
        font->setWeight(550);
        QVERIFY(font->Bold());

        for (double size : { 0.0, -1.0, 2049.0, std::numeric_limits<double>::quiet_NaN() }) {
            try {
                font->setSize(size);
                QFAIL("size accepted");
            } catch (const Error &e) {
                QCOMPARE(e.number(), qint32(Error::InvalidPropertyValue));
            }
        }
        QCOMPARE(font->Size(), 8.25);
    }

    void errorReportGoesThroughTheInstalledServices()
    {
        RecordingUiServices outer;
        UiServicesScope outerScope(&outer);
        {
            RecordingUiServices inner;
            UiServicesScope innerScope(&inner);
            reportError(Error::overflow(), QStringLiteral("Refresh"));
            QCOMPARE(inner.texts(),
                QStringList { QStringLiteral("Error: 6\r\nOverflow\r\nProcedure: Refresh") });
            QCOMPARE(inner.messages[0].title, QStringLiteral("Error!"));
            QCOMPARE(inner.messages[0].icon, UiServices::Icon::Warning);
        }
        QCOMPARE(UiServices::current(), &outer);
        QVERIFY(outer.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFoundation)
#include "tst_foundation.moc"
