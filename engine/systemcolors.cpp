// Plotvane drawing engine: turning colour values into the colours drawn.
#include "systemcolors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace Vanechart {

namespace {

    struct SystemColorEntry
    {
        QPalette::ColorGroup group;
        int role; // a QPalette::ColorRole, or -1 when the palette has no such colour
        QRgb classic;
    };

    constexpr int NoRole = -1;

    // Indices 0 to 30 of the classic system colours, with the palette colour that plays the same
    // part and the classic default used without a GUI application.
    const std::array<SystemColorEntry, 31> &systemColorTable()
    {
        static const std::array<SystemColorEntry, 31> table { {
            { QPalette::Active, QPalette::Button, qRgb(212, 208, 200) }, // scroll bar
            { QPalette::Active, NoRole, qRgb(58, 110, 165) }, // desktop
            { QPalette::Active, QPalette::Highlight, qRgb(10, 36, 106) }, // active caption
            { QPalette::Active, NoRole, qRgb(128, 128, 128) }, // inactive caption
            { QPalette::Active, QPalette::Window, qRgb(212, 208, 200) }, // menu
            { QPalette::Active, QPalette::Base, qRgb(255, 255, 255) }, // window
            { QPalette::Active, QPalette::Shadow, qRgb(0, 0, 0) }, // window frame
            { QPalette::Active, QPalette::WindowText, qRgb(0, 0, 0) }, // menu text
            { QPalette::Active, QPalette::Text, qRgb(0, 0, 0) }, // window text
            { QPalette::Active, QPalette::HighlightedText, qRgb(255, 255, 255) }, // caption text
            { QPalette::Active, QPalette::Window, qRgb(212, 208, 200) }, // active border
            { QPalette::Active, QPalette::Window, qRgb(212, 208, 200) }, // inactive border
            { QPalette::Active, QPalette::Dark, qRgb(128, 128, 128) }, // application workspace
            { QPalette::Active, QPalette::Highlight, qRgb(10, 36, 106) }, // highlight
            { QPalette::Active, QPalette::HighlightedText, qRgb(255, 255, 255) }, // highlight text
            { QPalette::Active, QPalette::Button, qRgb(212, 208, 200) }, // button face
            { QPalette::Active, QPalette::Dark, qRgb(128, 128, 128) }, // button shadow
            { QPalette::Disabled, QPalette::Text, qRgb(128, 128, 128) }, // grey text
            { QPalette::Active, QPalette::ButtonText, qRgb(0, 0, 0) }, // button text
            { QPalette::Active, NoRole, qRgb(212, 208, 200) }, // inactive caption text
            { QPalette::Active, QPalette::Light, qRgb(255, 255, 255) }, // button highlight
            { QPalette::Active, QPalette::Shadow, qRgb(64, 64, 64) }, // 3D dark shadow
            { QPalette::Active, QPalette::Midlight, qRgb(212, 208, 200) }, // 3D light
            { QPalette::Active, QPalette::ToolTipText, qRgb(0, 0, 0) }, // tooltip text
            { QPalette::Active, QPalette::ToolTipBase, qRgb(255, 255, 225) }, // tooltip background
            { QPalette::Active, NoRole, qRgb(192, 192, 192) }, // unassigned
            { QPalette::Active, QPalette::Link, qRgb(0, 0, 128) }, // hot-tracked item
            { QPalette::Active, NoRole, qRgb(166, 202, 240) }, // active caption gradient
            { QPalette::Active, NoRole, qRgb(192, 192, 192) }, // inactive caption gradient
            { QPalette::Active, QPalette::Highlight, qRgb(49, 106, 197) }, // menu highlight
            { QPalette::Active, QPalette::Window, qRgb(212, 208, 200) }, // menu bar
        } };
        return table;
    }

} // namespace

QRgb SystemColors::systemRgb(int index)
{
    const auto &table = systemColorTable();
    if (index < 0 || index >= int(table.size()))
        return qRgb(0, 0, 0);
    const SystemColorEntry &entry = table[std::size_t(index)];
    if (entry.role == NoRole || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return entry.classic;
    return QGuiApplication::palette().color(entry.group, QPalette::ColorRole(entry.role)).rgb();
}

QRgb SystemColors::rgb(ColorValue value)
{
    if (isSystemColor(value))
        return systemRgb(int(value & 0xFFFFFFu));
    return qRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace Vanechart
