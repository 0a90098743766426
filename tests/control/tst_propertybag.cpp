// Tests of the property bags: defaults, typed reads, order, and the JSON file round trip.
#include <Vanechart/Error>
#include <Vanechart/FilePropertyBag>
#include <Vanechart/MemoryPropertyBag>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace Vanechart;

Q_DECLARE_METATYPE(PropertyBag::Value)

namespace {

ChartFont boldItalicFont()
{
    ChartFont font;
    font.setName(QStringLiteral("DejaVu Sans"));
    font.setSize(11.5);
    font.setBold(true);
    font.setItalic(true);
    font.setStrikethrough(true);
    return font;
}

// One entry of every type, including the awkward values a control stores.
void fillEveryType(PropertyBag &bag)
{
    // The cast keeps the bit pattern. As a qint32 the value is negative, so this checks that a
    // high-bit value survives both storage and reading.
    bag.writeInt32(QStringLiteral("BackColor"), qint32(0x80000005u), 0);
    bag.writeInt16(QStringLiteral("DecimalPlaces"), -3, 0);
    // Zero is stored because it differs from the default of 10. Leaving it out would make a zero
    // read back as 10.
    bag.writeDouble(QStringLiteral("IncrementHorz"), 0, 10);
    // JSON has no literal for infinity, so the file round trip only passes if the format carries
    // this value some other way.
    bag.writeDouble(QStringLiteral("MaxX"), std::numeric_limits<double>::infinity(), 100);
    bag.writeDouble(QStringLiteral("MinX"), -0.125, 0);
    bag.writeBool(QStringLiteral("ShowLegend"), false, true);
    bag.writeBool(QStringLiteral("UseAxisText"), true, false);
    // The text has a non-ASCII letter, a double quote and a newline, so it only survives the JSON
    // file if each is escaped and restored.
    bag.writeText(
        QStringLiteral("XAxisName"), QStringLiteral("Tage \u00e4\"\n"), QStringLiteral("X-Axis"));
    // An empty string that differs from its default must be kept as an entry. It must not be
    // treated as absent.
    bag.writeText(QStringLiteral("GraphTitle"), QString(), QStringLiteral("Graph Title"));
    bag.writeFont(QStringLiteral("Font"), boldItalicFont(), ChartFont());
}

void compareEveryType(const PropertyBag &bag)
{
    // Keys come back in the order fillEveryType wrote them, not sorted. This list must change
    // whenever that function changes.
    QCOMPARE(bag.keys(),
        QStringList({ "BackColor", "DecimalPlaces", "IncrementHorz", "MaxX", "MinX", "ShowLegend",
            "UseAxisText", "XAxisName", "GraphTitle", "Font" }));
    // The value is cast back to unsigned so the comparison is on the same bit pattern that was
    // written.
    QCOMPARE(quint32(bag.readInt32(QStringLiteral("BackColor"), 0)), 0x80000005u);
    QCOMPARE(bag.readInt16(QStringLiteral("DecimalPlaces"), 0), qint16(-3));
    QCOMPARE(bag.readDouble(QStringLiteral("IncrementHorz"), 10), 0.0);
    QVERIFY(std::isinf(bag.readDouble(QStringLiteral("MaxX"), 100)));
    QCOMPARE(bag.readDouble(QStringLiteral("MinX"), 0), -0.125);
    QCOMPARE(bag.readBool(QStringLiteral("ShowLegend"), true), false);
    QCOMPARE(bag.readBool(QStringLiteral("UseAxisText"), false), true);
    QCOMPARE(
        bag.readText(QStringLiteral("XAxisName"), QString()), QStringLiteral("Tage \u00e4\"\n"));
    // The default here is non-empty, so getting an empty string back proves the empty entry was
    // kept rather than dropped.
    QCOMPARE(bag.readText(QStringLiteral("GraphTitle"), QStringLiteral("Graph Title")), QString());
    const ChartFont font = bag.readFont(QStringLiteral("Font"), ChartFont());
    QVERIFY(font == boldItalicFont());
    // boldItalicFont never sets a weight, so bold alone must come back as weight 700. Underline
    // was never set and must stay off.
    QCOMPARE(font.Weight(), 700);
    QVERIFY(font.Italic() && font.Strikethrough() && !font.Underline());
}

} // namespace

class tst_PropertyBag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldKeepOnlyValuesThatDifferFromTheirDefault_data();
    void shouldKeepOnlyValuesThatDifferFromTheirDefault();
    void shouldKeepFirstWriteOrderAndMatchKeysInAnyCase();
    void shouldRefuseReadingAnotherType_data();
    void shouldRefuseReadingAnotherType();
    void shouldRoundTripEveryTypeThroughAFile();
    void shouldStoreBooleansAsMinusOneAndZero();
    void shouldRefuseCorruptFiles_data();
    void shouldRefuseCorruptFiles();
    void shouldReportMissingAndUnwritableFiles();
};

// Each row pairs a value with a default of the same type that differs from it, so every write
// should be kept.
void tst_PropertyBag::shouldKeepOnlyValuesThatDifferFromTheirDefault_data()
{
    QTest::addColumn<PropertyBag::Value>("value");
    QTest::addColumn<PropertyBag::Value>("defaultValue");

    QTest::newRow("int32 colour") << PropertyBag::Value(qint32(0xFF0000))
                                  << PropertyBag::Value(qint32(0x80000005u));
    QTest::newRow("int16 zero against 2")
        << PropertyBag::Value(qint16(0)) << PropertyBag::Value(qint16(2));
    QTest::newRow("double zero against 10") << PropertyBag::Value(0.0) << PropertyBag::Value(10.0);
    QTest::newRow("boolean false against true")
        << PropertyBag::Value(false) << PropertyBag::Value(true);
    QTest::newRow("empty text") << PropertyBag::Value(QString())
                                << PropertyBag::Value(QStringLiteral("X-Axis"));
    // This font differs from the default only in underline, so font comparison must take underline
    // into account.
    QTest::newRow("font differing only in underline") << PropertyBag::Value([] {
        ChartFont f;
        f.setUnderline(true);
        return f;
    }()) << PropertyBag::Value(ChartFont());
}

void tst_PropertyBag::shouldKeepOnlyValuesThatDifferFromTheirDefault()
{
    QFETCH(PropertyBag::Value, value);
    QFETCH(PropertyBag::Value, defaultValue);
    const QString key = QStringLiteral("Entry");

    MemoryPropertyBag bag;
    // Nothing has been written yet, so the read falls back to the default.
    QVERIFY(bag.read(key, defaultValue) == defaultValue);

    bag.write(key, value, defaultValue);
    QCOMPARE(bag.keys(), QStringList { key });
    QVERIFY(bag.read(key, defaultValue) == value);

    // Writing the default later must not leave the earlier value behind.
    bag.write(key, defaultValue, defaultValue);
    // Writing a value equal to its default removes the entry, so the bag is empty again rather
    // than holding a stale value.
    QVERIFY(bag.isEmpty());
    QVERIFY(bag.read(key, defaultValue) == defaultValue);
}

void tst_PropertyBag::shouldKeepFirstWriteOrderAndMatchKeysInAnyCase()
{
    MemoryPropertyBag bag;
    bag.writeDouble(QStringLiteral("MinX"), 5, 0);
    bag.writeDouble(QStringLiteral("MaxX"), 50, 100);
    // MINX matches MinX regardless of case. It replaces the value but keeps the first spelling and
    // the first position.
    bag.writeDouble(QStringLiteral("MINX"), 7, 0);

    QCOMPARE(bag.keys(), QStringList({ "MinX", "MaxX" }));
    // The lookup is also case-insensitive, so "minx" finds the value 7 written under "MINX".
    QCOMPARE(bag.readDouble(QStringLiteral("minx"), 0), 7.0);
}

void tst_PropertyBag::shouldRefuseReadingAnotherType_data()
{
    QTest::addColumn<PropertyBag::Value>("stored");
    QTest::addColumn<PropertyBag::Value>("defaultValue");
    QTest::addColumn<bool>("readable");

    // In rows marked readable, a narrower stored integer widens to the default's type. Every other
    // mismatch must throw.
    QTest::newRow("int16 widens to int32")
        << PropertyBag::Value(qint16(-4)) << PropertyBag::Value(qint32(1)) << true;
    QTest::newRow("int16 widens to double")
        << PropertyBag::Value(qint16(4)) << PropertyBag::Value(1.0) << true;
    QTest::newRow("int32 widens to double")
        << PropertyBag::Value(qint32(70000)) << PropertyBag::Value(1.0) << true;
    QTest::newRow("int32 does not narrow to int16")
        << PropertyBag::Value(qint32(2)) << PropertyBag::Value(qint16(0)) << false;
    QTest::newRow("double does not become int32")
        << PropertyBag::Value(2.0) << PropertyBag::Value(qint32(0)) << false;
    QTest::newRow("boolean is not a number")
        << PropertyBag::Value(true) << PropertyBag::Value(qint32(0)) << false;
    QTest::newRow("number is not a boolean")
        << PropertyBag::Value(qint32(-1)) << PropertyBag::Value(false) << false;
    QTest::newRow("text is not a number")
        << PropertyBag::Value(QStringLiteral("10")) << PropertyBag::Value(10.0) << false;
    QTest::newRow("font is not a text")
        << PropertyBag::Value(ChartFont()) << PropertyBag::Value(QString()) << false;
}

void tst_PropertyBag::shouldRefuseReadingAnotherType()
{
    QFETCH(PropertyBag::Value, stored);
    QFETCH(PropertyBag::Value, defaultValue);
    QFETCH(bool, readable);

    MemoryPropertyBag bag;
    // The text default differs from every stored value, so each write keeps its entry.
    bag.write(QStringLiteral("Entry"), stored, PropertyBag::Value(QStringLiteral("never")));
    if (readable) {
        const PropertyBag::Value value = bag.read(QStringLiteral("Entry"), defaultValue);
        // A successful read returns a value of the default's type, shown by the matching variant
        // index. The stored type is not kept.
        QCOMPARE(value.index(), defaultValue.index());
        return;
    }
    try {
        bag.read(QStringLiteral("Entry"), defaultValue);
        QFAIL("a value of another type was read");
    } catch (const Error &e) {
        // A type mismatch is reported as error 13 with this exact description.
        QCOMPARE(e.number(), 13);
        QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
    }
}

void tst_PropertyBag::shouldRoundTripEveryTypeThroughAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.json"));
    // The file is written by one bag and read by a fresh one, so nothing can pass through memory.
    FilePropertyBag written(path);
    fillEveryType(written);
    written.save();

    FilePropertyBag restored(path);
    restored.load();
    compareEveryType(restored);

    // Saving again after a change replaces the file.
    restored.writeDouble(QStringLiteral("MinX"), 0, 0);
    restored.save();
    FilePropertyBag again(path);
    again.load();
    QVERIFY(!again.keys().contains(QStringLiteral("MinX")));
    QCOMPARE(again.keys().size(), 9);
}

void tst_PropertyBag::shouldStoreBooleansAsMinusOneAndZero()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.json"));
    FilePropertyBag bag(path);
    // True against a default of false is kept, so the file holds a boolean entry as well as the
    // font's flags.
    bag.writeBool(QStringLiteral("UseAxisText"), true, false);
    bag.writeFont(QStringLiteral("Font"), boldItalicFont(), ChartFont());
    bag.save();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    // The raw file is searched as text. These literals depend on the serializer writing a space
    // after each colon.
    QVERIFY(json.contains(R"("value": -1)"));
    QVERIFY(json.contains(R"("italic": -1)"));
    QVERIFY(json.contains(R"("underline": 0)"));
    // True is written as -1 and false as 0, both for plain booleans and for font flags. The JSON
    // literal true never appears.
    QVERIFY(!json.contains("true"));
}

void tst_PropertyBag::shouldRefuseCorruptFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    // Builds a one-entry document around a type and a raw value. For example, entry("int32", "5")
    // gives {"entries": [{"key": "X", "type": "int32", "value": 5}]}.
    auto entry = [](const char *type, const char *value) -> QByteArray {
        return QByteArray(R"({"entries": [{"key": "X", "type": ")") + type + R"(", "value": )"
            + value + "}]}";
    };
    // A complete, valid font object. Each font row below breaks exactly one of its fields.
    const QByteArray font
        = R"({"name": "Arial", "size": 8, "bold": 0, "italic": 0, "underline": 0, "strikethrough": 0, "weight": 400})";

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("BackColor=-2147483643\n");
    // chopped(3) drops the closing "}]}", leaving JSON that is cut off.
    QTest::newRow("cut short") << entry("int32", "5").chopped(3);
    QTest::newRow("top level is an array") << QByteArray("[]");
    // The top-level member name is matched with its exact case, unlike entry keys. "Entries"
    // counts as no entries at all.
    QTest::newRow("no entries") << QByteArray(R"({"Entries": []})");
    QTest::newRow("entries is an object") << QByteArray(R"({"entries": {}})");
    QTest::newRow("entry is a number") << QByteArray(R"({"entries": [5]})");
    QTest::newRow("entry without key")
        << QByteArray(R"({"entries": [{"type": "int32", "value": 1}]})");
    QTest::newRow("empty key") << QByteArray(
        R"({"entries": [{"key": "", "type": "int32", "value": 1}]})");
    QTest::newRow("unknown type") << entry("long", "1");
    QTest::newRow("int32 with a fraction") << entry("int32", "1.5");
    // 2147483648 is one more than the largest qint32, and -32769 is one less than the smallest
    // qint16.
    QTest::newRow("int32 too large") << entry("int32", "2147483648");
    QTest::newRow("int16 too small") << entry("int16", "-32769");
    QTest::newRow("int32 given as text") << entry("int32", R"("5")");
    QTest::newRow("double given as text") << entry("double", R"("ten")");
    QTest::newRow("double missing")
        << QByteArray(R"({"entries": [{"key": "X", "type": "double"}]})");
    // Booleans are written as -1 or 0, and a value of 1 is refused.
    QTest::newRow("boolean 1") << entry("boolean", "1");
    QTest::newRow("text given as number") << entry("text", "5");
    QTest::newRow("font given as text") << entry("font", R"("Arial")");
    QTest::newRow("font without name")
        << entry("font", QByteArray(font).replace(R"("name": "Arial", )", "").constData());
    QTest::newRow("font size zero")
        << entry("font", QByteArray(font).replace(R"("size": 8)", R"("size": 0)").constData());
    // The replace only hits the weight, since 400 appears nowhere else in the font object.
    QTest::newRow("font weight 2000")
        << entry("font", QByteArray(font).replace("400", "2000").constData());
    QTest::newRow("font italic text") << entry(
        "font", QByteArray(font).replace(R"("italic": 0)", R"("italic": "no")").constData());
    // Lookups ignore case, so two keys that differ only in case count as a duplicate and are
    // refused.
    QTest::newRow("key repeated in another case")
        << QByteArray(R"({"entries": [{"key": "MinX", "type": "double", "value": 1},)"
                      R"( {"key": "minx", "type": "double", "value": 2}]})");
    // The padding alone is MaxFileSize bytes, so the whole file is larger than the limit however
    // the limit is compared.
    QTest::newRow("larger than the limit") << QByteArray(R"({"entries": [], "pad": ")")
            + QByteArray(FilePropertyBag::MaxFileSize, 'x') + "\"}";
}

void tst_PropertyBag::shouldRefuseCorruptFiles()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    FilePropertyBag bag(path);
    // An entry is written before loading, so the checks after the catch can show that a refused
    // load left the bag untouched.
    bag.writeDouble(QStringLiteral("MaxX"), 50, 100);
    try {
        bag.load();
        QFAIL("a corrupt file was loaded");
    } catch (const Error &e) {
        // Every refused format is error 321, and its description starts with a fixed prefix. The
        // message is printed if that check fails.
        QCOMPARE(e.number(), 321);
        QVERIFY2(e.description().startsWith(QStringLiteral("Invalid file format: ")),
            qPrintable(e.description()));
    }
    // A refused file changes nothing.
    QCOMPARE(bag.keys(), QStringList { QStringLiteral("MaxX") });
    QCOMPARE(bag.readDouble(QStringLiteral("MaxX"), 100), 50.0);
}

void tst_PropertyBag::shouldReportMissingAndUnwritableFiles()
{
    QTemporaryDir dir;
    // Loading a file that does not exist is error 53 and leaves the bag empty.
    FilePropertyBag missing(dir.filePath(QStringLiteral("none.json")));
    try {
        missing.load();
        QFAIL("a missing file was loaded");
    } catch (const Error &e) {
        QCOMPARE(e.number(), 53);
    }
    QVERIFY(missing.isEmpty());

    // The parent folders do not exist, so saving is error 75. False against a default of true
    // gives the bag an entry to write.
    FilePropertyBag unwritable(dir.filePath(QStringLiteral("no/such/folder/form.json")));
    unwritable.writeBool(QStringLiteral("DoUpdate"), false, true);
    try {
        unwritable.save();
        QFAIL("a file in a missing folder was written");
    } catch (const Error &e) {
        QCOMPARE(e.number(), 75);
    }
}

QTEST_GUILESS_MAIN(tst_PropertyBag)
#include "tst_propertybag.moc"
