// Runs the QML tests of the Qt Quick item, with the module from the build tree, a helper that
// compares grabbed pictures with files pixel for pixel, and the library's messages recorded.
#include <Vanechart/RecordingUiServices>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public:
    // How many pixels of a grabbed picture (saved as `grabbed`) differ from the picture in
    // `file`; -1 when the sizes differ or either picture is missing.
    Q_INVOKABLE int differingPixels(const QString &grabbed, const QString &file) const
    {
        const QImage left = QImage(grabbed).convertToFormat(QImage::Format_RGB32);
        const QImage right = QImage(file).convertToFormat(QImage::Format_RGB32);
        if (left.isNull() || right.isNull() || left.size() != right.size()) {
            qWarning() << "pictures of" << left.size() << "and" << right.size() << "from" << file;
            return -1;
        }
        int differing = 0;
        for (int y = 0; y < left.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(left.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(right.constScanLine(y));
            for (int x = 0; x < left.width(); ++x)
                differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
        }
        return differing;
    }

    // Whether two files hold the same bytes.
    Q_INVOKABLE bool sameBytes(const QString &left, const QString &right) const
    {
        QFile a(left);
        QFile b(right);
        return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)
            && a.readAll() == b.readAll();
    }

    // Turns accessibility on or off as an assistive technology connecting or leaving would.
    Q_INVOKABLE void setAccessibilityActive(bool active) const { QAccessible::setActive(active); }

    // The message boxes the library asked for since the last call, oldest first.
    Q_INVOKABLE QStringList takeMessages()
    {
        const QStringList texts = m_ui.texts();
        m_ui.clear();
        return texts;
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(VANECHART_QML_DIR));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("pixels"), this);
        context->setContextProperty(QStringLiteral("sampleChart"),
            QUrl::fromLocalFile(QStringLiteral(VANECHART_SAMPLE_CHART)));
        context->setContextProperty(
            QStringLiteral("samplePath"), QStringLiteral(VANECHART_SAMPLE_CHART));
        context->setContextProperty(
            QStringLiteral("referencePicture"), QStringLiteral(VANECHART_REFERENCE_PICTURE));
        context->setContextProperty(
            QStringLiteral("scratchFolder"), QUrl::fromLocalFile(m_scratch.path()));
        context->setContextProperty(QStringLiteral("scratchPath"), m_scratch.path());
        context->setContextProperty(QStringLiteral("truncatedChart"), truncatedChart());
    }

private:
    // The sample chart cut short within its resources: its header, settings and categories read
    // well, then the reader runs out of bytes.
    QUrl truncatedChart() const
    {
        QFile sample(QStringLiteral(VANECHART_SAMPLE_CHART));
        if (!sample.open(QIODevice::ReadOnly))
            qFatal("The sample chart cannot be read");
        const QByteArray bytes = sample.readAll();
        const QString path = m_scratch.filePath(QStringLiteral("truncated.pvd"));
        QFile cut(path);
        if (!cut.open(QIODevice::WriteOnly) || cut.write(bytes.left(bytes.size() * 3 / 4)) < 0)
            qFatal("The truncated chart cannot be written");
        return QUrl::fromLocalFile(path);
    }

    QTemporaryDir m_scratch;
    Vanechart::RecordingUiServices m_ui;
    Vanechart::UiServicesScope m_scope { &m_ui };
};

QUICK_TEST_MAIN_WITH_SETUP(quick_plotvane, Setup)

#include "tst_quick.moc"
