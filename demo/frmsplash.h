// Plotvane Test: the splash window shown before the main window.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

class QLabel;

// A white window without a caption bar showing the program's name, version and legal notice on
// a band of tiles; it closes itself 1500 ms after it was created. Its picture is kept, so that
// it is repainted as drawn when the window is uncovered.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    // The picture the band is tiled with, of 3750 x 2715 twips (250 x 181 pixels at 96 dpi).
    static QPixmap tilePicture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintBackground();

    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblWarning = nullptr;
    QLabel *lblCopyright = nullptr;
    QPixmap imgTile;
    QPixmap m_picture;
    QTimer Timer1;
};
