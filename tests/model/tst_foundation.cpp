// Tests of the model's groundwork: rounding, the font object and the user-services seam.
#include <Vanechart/ChartFont>
#include <Vanechart/Error>
#include <Vanechart/RecordingUiServices>
#include <Vanechart/Rounding>

#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Vanechart;

namespace {

// Whether roundHalfEven() gives, bit for bit, what its definition by std::round and std::trunc
// gives: the sign of zero included, NaN staying NaN.
bool roundsAsDefined(double v)
{
    // For an exact half, halving gives a quarter that std::round takes to a whole number, and
    // doubling gives the even neighbour: 2.5 gives 2 × round(1.25) = 2, and 3.5 gives 2 ×
    // round(1.75) = 4; any other value uses plain std::round.
    const double want
        = std::fabs(v - std::trunc(v)) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v);
    const double got = roundHalfEven(v);
    // A NaN's sign and payload bits may differ between the two, so only NaN-ness is required.
    if (std::isnan(want))
        return std::isnan(got);
    // Comparing bytes rather than with == tells -0 from +0, so -0.3 must come back as -0.
    return std::memcmp(&got, &want, sizeof got) == 0;
}

} // namespace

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
        // The largest double below 0.5; adding 0.5 to it gives a sum that rounds to 1.0 in double
        // arithmetic, so the expected 0 shows the half-add pitfall is avoided.
        QTest::newRow("just below a half") << 0.49999999999999994 << 0.0;
    }

    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    // Edge values and their neighbours round as defined.
    void roundsLikeTheDefinition_data()
    {
        QTest::addColumn<double>("value");

        // From 2^52 on every double is a whole number, so 2^52 - 0.5 is the largest half a double
        // can hold.
        constexpr double two52 = 4503599627370496.0;
        constexpr double inf = std::numeric_limits<double>::infinity();
        const auto row = [](const char *name, double v) { QTest::newRow(name) << v; };
        row("0", 0.0);
        row("-0", -0.0);
        row("-0.3 to -0", -0.3);
        row("-0.5 to -0", -0.5);
        row("0.5", 0.5);
        row("-1.5", -1.5);
        row("1.5", 1.5);
        row("2.5", 2.5);
        row("-2.5", -2.5);
        row("just below a half", 0.49999999999999994);
        row("just above a half", 0.5000000000000001);
        row("negative, just below a half", -0.49999999999999994);
        row("smallest subnormal", std::numeric_limits<double>::denorm_min());
        row("negative smallest subnormal", -std::numeric_limits<double>::denorm_min());
        row("2^52 - 0.5", two52 - 0.5);
        row("-(2^52 - 0.5)", -(two52 - 0.5));
        row("2^52 - 1.5", two52 - 1.5);
        row("2^52 - 0.75", two52 - 0.75);
        row("2^52", two52);
        row("-2^52", -two52);
        row("2^52 + 1", two52 + 1);
        // Above 2^53 doubles are 2 apart, so this value has no odd neighbours.
        row("2^53 + 2", 2 * two52 + 2);
        row("largest", std::numeric_limits<double>::max());
        row("lowest", std::numeric_limits<double>::lowest());
        row("2^31 - 0.5", 2147483647.5);
        row("-2^31 - 0.5", -2147483648.5);
        row("infinity", inf);
        row("-infinity", -inf);
        row("NaN", std::numeric_limits<double>::quiet_NaN());
        row("-NaN", -std::numeric_limits<double>::quiet_NaN());
    }

    void roundsLikeTheDefinition()
    {
        QFETCH(double, value);
        QVERIFY2(roundsAsDefined(value), qPrintable(QString::number(value, 'g', 17)));
        // The neighbours of the value, where halves and whole numbers turn.
        if (std::isfinite(value)) {
            // nextafter steps one unit in the last place each way, where an exact half becomes a
            // near-half.
            const double up = std::nextafter(value, std::numeric_limits<double>::infinity());
            const double down = std::nextafter(value, -std::numeric_limits<double>::infinity());
            QVERIFY(roundsAsDefined(up));
            QVERIFY(roundsAsDefined(down));
        }
    }

    // Many halves and near-halves in a row, in both signs and across the powers of two.
    void roundsHalvesAcrossTheRange()
    {
        // base runs from 2^0 to 2^56, the last power of two below 1e17; for large bases the sums
        // lose their half when formed, so those values check whole numbers.
        for (double base = 1; base < 1e17; base *= 2) {
            for (int k = -3; k <= 3; ++k) {
                // base × 0.75 + k is a quarter for base 1, a half for base 2 and whole above;
                // nextafter towards zero gives the near-half just inside each half.
                for (const double v : { base + k + 0.5, -(base + k + 0.5), base * 0.75 + k,
                         std::nextafter(base + k + 0.5, 0.0), std::nextafter(-(base + k + 0.5), 0.0) }) {
                    QVERIFY2(roundsAsDefined(v), qPrintable(QString::number(v, 'g', 17)));
                }
            }
        }
    }

    void roundingOverflows_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits16");
        QTest::addColumn<bool>("fits32");

        QTest::newRow("32767.4") << 32767.4 << true << true;
        // Half-even takes 32767.5 to the even 32768, one past the int16 maximum.
        QTest::newRow("32767.5 rounds to 32768") << 32767.5 << false << true;
        // -32768.5 goes to the even -32768, which still fits.
        QTest::newRow("-32768.5 rounds to -32768") << -32768.5 << true << true;
        QTest::newRow("2147483647") << 2147483647.0 << false << true;
        // 2147483647.5 goes to the even 2147483648, one past the int32 maximum.
        QTest::newRow("2147483647.5") << 2147483647.5 << false << false;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << false;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << false;
    }

    void roundingOverflows()
    {
        QFETCH(double, value);
        QFETCH(bool, fits16);
        QFETCH(bool, fits32);
        // True when f runs without throwing; Overflow counts as not fitting, and any other Error
        // is rethrown so the test fails on it.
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
        // -5 halved gives -2, not -3: the result truncates rather than floors.
        QCOMPARE(halved(-5), -2);
    }

    void fontBoldFollowsWeight()
    {
        auto font = ChartFont::create();
        QCOMPARE(font->Name(), QStringLiteral("Arial"));
        QVERIFY(!font->Bold());
        font->setBold(true);
        // Setting bold sets the weight to 700; bold is read back from the weight, with 550 the
        // lowest weight that counts as bold.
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
        // The rejected sizes left the size at 8.25, the size the font was created with.
        QCOMPARE(font->Size(), 8.25);
    }

    void errorReportGoesThroughTheInstalledServices()
    {
        RecordingUiServices outer;
        // Each scope installs its services for its lifetime; the inner one takes over below and
        // gives way again when it ends.
        UiServicesScope outerScope(&outer);
        {
            RecordingUiServices inner;
            UiServicesScope innerScope(&inner);
            reportError(Error::overflow(), QStringLiteral("Refresh"));
            // The report text is the error number, its description and the procedure name, on
            // lines joined by CR LF.
            QCOMPARE(inner.texts(),
                QStringList { QStringLiteral("Error: 6\r\nOverflow\r\nProcedure: Refresh") });
            QCOMPARE(inner.messages[0].title, QStringLiteral("Error!"));
            QCOMPARE(inner.messages[0].icon, UiServices::Icon::Warning);
        }
        // Once the inner scope ended the outer services are current again, and they received no
        // message.
        QCOMPARE(UiServices::current(), &outer);
        QVERIFY(outer.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFoundation)
#include "tst_foundation.moc"
