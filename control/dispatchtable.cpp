// Plotvane control: the dispatch identifiers of the control's members, for late-bound hosts.
#include "dispatchtable.h"

#include <algorithm>
#include <array>

namespace Vanechart {

namespace {

    using Kind = DispatchTable::Kind;
    using Entry = DispatchTable::Entry;
    using namespace Qt::StringLiterals;

    // Properties come first, then methods, then events, which is the order entries() hands out.
    // Within each interface every id and every name (ignoring case) occurs once, so the first
    // match found is the only one.
    constexpr std::array table {
        Entry { -501, "BackColor"_L1, Kind::Property },
        Entry { -513, "TextColor"_L1, Kind::Property },
        Entry { -512, "Font"_L1, Kind::Property },
        Entry { -518, "GraphTitle"_L1, Kind::Property },
        Entry { 0x6803000A, "XAxisName"_L1, Kind::Property },
        Entry { 0x68030007, "DecimalPlaces"_L1, Kind::Property },
        Entry { 0x68030008, "MaxX"_L1, Kind::Property },
        Entry { 0x68030009, "MinX"_L1, Kind::Property },
        Entry { 0x68030006, "IncrementHorz"_L1, Kind::Property },
        Entry { 0x68030005, "ShowLegend"_L1, Kind::Property },
        Entry { 0x68030001, "ShadowColor"_L1, Kind::Property },
        Entry { 0x68030002, "GridColor"_L1, Kind::Property },
        Entry { 0x6803000C, "Mode"_L1, Kind::Property },
        Entry { 0x68030003, "GridMode"_L1, Kind::Property },
        Entry { 0x68030000, "UseAxisText"_L1, Kind::Property },
        Entry { 0x68030004, "DoUpdate"_L1, Kind::Property },
        Entry { 0x6803000D, "Dirty"_L1, Kind::Property },
        Entry { 0x6803000B, "Image"_L1, Kind::Property },
        Entry { 0x4003001D, "Resources"_L1, Kind::Property },
        Entry { 0x4003001E, "Categories"_L1, Kind::Property },
        Entry { 0x40030011, "AxisLabels"_L1, Kind::Property },
        Entry { 0x40030010, "PrintOptions"_L1, Kind::Property },
        Entry { -550, "Refresh"_L1, Kind::Method },
        Entry { -552, "AboutBox"_L1, Kind::Method },
        Entry { 0x60030011, "SetMinMaxX"_L1, Kind::Method },
        Entry { 0x60030012, "OpenFile"_L1, Kind::Method },
        Entry { 0x60030015, "Save"_L1, Kind::Method },
        Entry { 0x6003001A, "SavePicture"_L1, Kind::Method },
        Entry { 0x6003001B, "GoPrint"_L1, Kind::Method },
        Entry { 0x6003001D, "GoPreview"_L1, Kind::Method },
        Entry { 0x6003002A, "DisplayPropertyWindow"_L1, Kind::Method },
        Entry { 1, "LegendClick"_L1, Kind::Event },
        Entry { 2, "DrawStart"_L1, Kind::Event },
        Entry { 3, "DrawDone"_L1, Kind::Event },
        Entry { -600, "Click"_L1, Kind::Event },
        Entry { 4, "ItemAdded"_L1, Kind::Event },
        Entry { 5, "ItemRemoved"_L1, Kind::Event },
        Entry { 6, "BarClick"_L1, Kind::Event },
        Entry { 7, "MarginClick"_L1, Kind::Event },
        Entry { -605, "MouseDown"_L1, Kind::Event },
        Entry { -606, "MouseMove"_L1, Kind::Event },
        Entry { -607, "MouseUp"_L1, Kind::Event },
        Entry { 8, "Resize"_L1, Kind::Event },
    };

    bool belongsTo(const Entry &entry, DispatchTable::Interface which)
    {
        // Events match only the Events interface; properties and methods match only Control. So
        // find(Control, 1) gives nullptr, while find(Events, 1) gives LegendClick.
        return (entry.kind == Kind::Event) == (which == DispatchTable::Interface::Events);
    }

    template<typename Match> const Entry *findIn(DispatchTable::Interface which, Match match)
    {
        const auto it = std::find_if(table.begin(), table.end(),
            [&](const Entry &entry) { return belongsTo(entry, which) && match(entry); });
        // The search is linear over the whole table. The returned pointer points into the static
        // table, so it stays valid for the life of the program.
        return it == table.end() ? nullptr : &*it;
    }

} // namespace

std::span<const Entry> DispatchTable::entries()
{
    // The span views the static array itself, with nothing copied.
    return table;
}

const Entry *DispatchTable::find(Interface which, qint32 id)
{
    // The id alone is not enough to find a member, because the two interfaces number
    // independently. Id 8 is the Resize event under Events but names nothing under Control.
    return findIn(which, [id](const Entry &entry) { return entry.id == id; });
}

const Entry *DispatchTable::find(Interface which, QStringView name)
{
    return findIn(which, [name](const Entry &entry) {
        // The comparison ignores case, so "refresh" and "REFRESH" both find the Refresh method.
        return QStringView(name).compare(entry.name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace Vanechart
