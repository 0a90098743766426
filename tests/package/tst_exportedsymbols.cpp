// What the shared libraries export: the API of their installed headers and the few internals the
// widget library takes from the core library, nothing else (no private classes, no code of the
// libraries they link statically).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Internals the widget library and the Qt Quick module call in the core library (the chart core,
// the drawing engine and the interaction layer they share); their headers are not installed.
const QSet<QString> privateExports = {
    QStringLiteral("BandScroll"),
    QStringLiteral("BarDrag"),
    QStringLiteral("BarMap"),
    QStringLiteral("BarNavigation"),
    QStringLiteral("ChartChecks"),
    QStringLiteral("ChartDocument"),
    QStringLiteral("ChartEngine"),
    QStringLiteral("ChartHistory"),
    QStringLiteral("ChartViewRange"),
    QStringLiteral("PlotLayout"),
    QStringLiteral("PointerClassifier"),
    QStringLiteral("WheelTurn"),
    QStringLiteral("writeChartPicture"),
};

// Every identifier that the installed headers spell.
QSet<QString> publicNames()
{
    QFile list(QStringLiteral(VANECHART_PUBLIC_HEADER_LIST));
    if (!list.open(QIODevice::ReadOnly))
        qFatal("cannot read the list of installed headers");
    QSet<QString> names;
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (const QByteArray &path : list.readAll().split(';')) {
        QFile header(QString::fromUtf8(path.trimmed()));
        if (!header.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", path.constData());
        const QString text = QString::fromUtf8(header.readAll());
        for (const QRegularExpressionMatch &match : word.globalMatch(text))
            names.insert(match.captured());
    }
    return names;
}

struct Symbol
{
    QString name; // demangled
    bool weak = false; // an inline or template copy that any module using it may also define
};

// The symbols the library defines for other modules.
QList<Symbol> exportedSymbols(const QString &library)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
        { QStringLiteral("-D"), QStringLiteral("-C"), QStringLiteral("--defined-only"), library });
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0)
        qFatal("nm failed on %s", qPrintable(library));
    QList<Symbol> symbols;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
        // "<address> <type> <name>"
        const int type = line.indexOf(' ');
        if (type < 0 || line.size() < type + 3)
            continue;
        const char kind = line.at(type + 1);
        symbols.append({ QString::fromUtf8(line.mid(type + 3)), kind == 'W' || kind == 'V' || kind == 'u' });
    }
    return symbols;
}

// The name after the library's namespace that a symbol belongs to ("Plotvane" for
// "Vanechart::Plotvane::Refresh()"), or nothing outside the namespaces.
QString ownerOf(QString symbol)
{
    for (const char *prefix : { "vtable for ", "typeinfo for ", "typeinfo name for ",
             "non-virtual thunk to ", "virtual thunk to ", "guard variable for " }) {
        if (symbol.startsWith(QLatin1String(prefix)))
            symbol.remove(0, int(qstrlen(prefix)));
    }
    static const QRegularExpression scoped(
        QStringLiteral("^(?:Vanechart|Sheetcraft)::([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpressionMatch match = scoped.match(symbol);
    return match.captured(1);
}

} // namespace

class tst_ExportedSymbols : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyTheApiIsExported_data();
    void onlyTheApiIsExported();
};

void tst_ExportedSymbols::onlyTheApiIsExported_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("core") << QStringLiteral(VANECHART_CORE_LIBRARY);
    QTest::newRow("widget") << QStringLiteral(VANECHART_WIDGET_LIBRARY);
    QTest::newRow("print") << QStringLiteral(SHEETCRAFT_LIBRARY);
}

void tst_ExportedSymbols::onlyTheApiIsExported()
{
    QFETCH(QString, library);
    static const QSet<QString> names = publicNames();
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QStringList stray;
    for (const Symbol &symbol : exportedSymbols(library)) {
        // The linker's own markers and the sanitizers' bookkeeping.
        if (symbol.name.startsWith(QLatin1Char('_')))
            continue;
        const QString owner = ownerOf(symbol.name);
        // Outside the namespaces, copies of Qt's and the standard library's inline code and type
        // information show; the plain functions and data of a C library linked in must not.
        const bool ours = !owner.isEmpty();
        // Public headers name their classes' private parts too, but only to point at them.
        const bool api = (names.contains(owner) && !owner.endsWith(QLatin1String("Private")))
            || privateExports.contains(owner);
        if (ours ? !api : !symbol.weak && plainName.match(symbol.name).hasMatch())
            stray << symbol.name;
    }
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_ExportedSymbols)
#include "tst_exportedsymbols.moc"
