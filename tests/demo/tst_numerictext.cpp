// Plotvane Test tests: what the program's prompts and fields take as a number, and how numbers
// are written for the user.
#include "numerictext.h"

#include <QLocale>
#include <QTest>

class TestNumericText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init before each test, including each data row, so a default locale set by one
    // test never reaches the next; every other test expects the C locale.
    void init() { QLocale::setDefault(QLocale::c()); }
    void numericValue_data();
    void numericValue();
    void userLocale();
    void numberText_data();
    void numberText();
    void numberTextReadsBackInTheUserLocale_data();
    void numberTextReadsBackInTheUserLocale();
};

void TestNumericText::numericValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    // Accepted: a sign, a leading point, an exponent, blanks around the number and group
    // separators. Refused: empty or blank text, trailing letters, a second point, overflow, nan
    // and infinities.
    QTest::newRow("whole") << "42" << true << 42.0;
    QTest::newRow("signs and point") << "-4.5" << true << -4.5;
    QTest::newRow("plus") << "+.5" << true << 0.5;
    QTest::newRow("exponent") << "2.5E-3" << true << 0.0025;
    QTest::newRow("blanks around") << "  7 " << true << 7.0;
    QTest::newRow("thousands separators") << "1,000,000" << true << 1e6;
    QTest::newRow("largest double") << "1.7976931348623157e308" << true << 1.7976931348623157e308;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // 1e400 is past the largest double, so it is refused rather than read as infinity.
    QTest::newRow("beyond a double") << "1e400" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("infinity") << "-inf" << false << 0.0;
}

void TestNumericText::numericValue()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    // The value column is only read for rows that parse.
    const std::optional<double> read = ::numericValue(text);
    QCOMPARE(read.has_value(), numeric);
    if (numeric)
        QCOMPARE(*read, value);
}

void TestNumericText::userLocale()
{
    // A user with a decimal comma types numbers both ways.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With a decimal-comma locale a point is read as a decimal point too ("2.5" gives 2.5), but
    // where a comma follows it the point acts as a group separator ("1.000,5" gives 1000.5).
    QCOMPARE(::numericValue(QStringLiteral("2,5")), std::optional<double>(2.5));
    QCOMPARE(::numericValue(QStringLiteral("2.5")), std::optional<double>(2.5));
    QCOMPARE(::numericValue(QStringLiteral("1.000,5")), std::optional<double>(1000.5));
}

void TestNumericText::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Numbers are written in plain positional form, never with an exponent or group separators,
    // and minus zero is written "0".
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("half") << 4.5 << "4.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("negative") << -7.25 << "-7.25";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("hundred thousand") << 1e5 << "100000";
    QTest::newRow("ten thousandth") << 1e-4 << "0.0001";
    QTest::newRow("large with fraction") << 123456789.125 << "123456789.125";
    QTest::newRow("beyond the exponent form's digits") << 1e22 << "10000000000000000000000";
    // The largest double is 17 significant digits followed by 292 zeros, 309 digits in all, which
    // is 1.7976931348623157e308 written out.
    QTest::newRow("largest double")
        << 1.7976931348623157e308 << QStringLiteral("17976931348623157") + QString(292, u'0');
    // The smallest double has its 5 at the 324th decimal place, after 323 zeros, which gives
    // 5e-324.
    QTest::newRow("smallest double")
        << 5e-324 << QStringLiteral("0.") + QString(323, u'0') + QLatin1Char('5');
    QTest::newRow("smallest normal, negative")
        << -2.2250738585072014e-308
        << QStringLiteral("-0.") + QString(307, u'0') + QStringLiteral("22250738585072014");
}

void TestNumericText::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(::numberText(value), text);
    // Every written text must read back to the same double. Minus zero is written "0", so it is
    // read back as plain 0.0.
    QCOMPARE(::numericValue(text), std::optional<double>(value == 0 ? 0.0 : value));
}

void TestNumericText::numberTextReadsBackInTheUserLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swiss(QLocale::German, QLocale::Switzerland);
    const QLocale french(QLocale::French, QLocale::France);
    // Written with a point, German reads 0.125 as 125 and 2.5 as 25.
    QTest::newRow("German eighth") << german << 0.125 << "0,125";
    QTest::newRow("German tenth") << german << 0.1 << "0,1";
    // No group separators are written, so the text reads back in the same locale.
    QTest::newRow("German, no group separators") << german << 1234567.5 << "1234567,5";
    QTest::newRow("German negative") << german << -2.5 << "-2,5";
    QTest::newRow("German, tiny") << german << 1e-4 << "0,0001";
    // Swiss German uses a point as its decimal separator, so the text matches the C form.
    QTest::newRow("Swiss point") << swiss << 1234.5 << "1234.5";
    QTest::newRow("French") << french << 1000.25 << "1000,25";
}

void TestNumericText::numberTextReadsBackInTheUserLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The locale is set per row and init puts the C locale back afterwards.
    QLocale::setDefault(locale);
    QCOMPARE(::numberText(value), text);
    QCOMPARE(::numericValue(text), std::optional<double>(value));
}

QTEST_MAIN(TestNumericText)
#include "tst_numerictext.moc"
