// The floor any Qt program pays: a bare QGuiApplication that draws one text and saves a bitmap,
// timed beside `plotvane dump` by the render benchmark.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawText(QRect(0, 0, 200, 40), Qt::AlignCenter, QStringLiteral("Resource 1"));
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "BMP") ? 0 : 1;
}
