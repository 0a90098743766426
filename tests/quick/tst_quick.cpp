// Runs the QML tests of the Qt Quick item, with the module from the build tree and a helper that
// compares grabbed pictures with files pixel for pixel.
#include <QDir>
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

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral(VANECHART_QML_DIR));
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("pixels"), this);
        context->setContextProperty(QStringLiteral("sampleChart"),
            QUrl::fromLocalFile(QStringLiteral(VANECHART_SAMPLE_CHART)));
        context->setContextProperty(
            QStringLiteral("referencePicture"), QStringLiteral(VANECHART_REFERENCE_PICTURE));
        context->setContextProperty(
            QStringLiteral("scratchFolder"), QUrl::fromLocalFile(m_scratch.path()));
        context->setContextProperty(QStringLiteral("scratchPath"), m_scratch.path());
    }

private:
    QTemporaryDir m_scratch;
};

QUICK_TEST_MAIN_WITH_SETUP(quick_plotvane, Setup)

#include "tst_quick.moc"
