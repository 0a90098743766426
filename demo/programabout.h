// Plotvane Test: the program's about box and the legal notice of its version record.
#pragma once

#include <Vanechart/frmAbout>

#include <QPixmap>
#include <QString>

// The legal notice shown by the splash window and the about box.
QString programLegalNotice();

// The library's about box as the program shows it: with picture, the program's name, company
// and version (from the application's information), the comments lower down, a two-pixel white
// line, and QuickUnload that never shows the dialog by itself.
Vanechart::frmAbout::Application programAbout(const QPixmap &picture);
