// Plotvane control: the dispatch identifiers of the control's members, for late-bound hosts.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QLatin1StringView>
#include <QStringView>
#include <span>

namespace Vanechart {

// The fixed identifiers of the control's properties and methods (its programming interface)
// and of its events (the outgoing interface). A host that calls members by number maps them
// here to the member names of Plotvane.
class VANECHART_EXPORT DispatchTable
{
public:
    enum class Kind { Property, Method, Event };
    // Properties and methods share one interface; events are numbered in their own.
    enum class Interface { Control, Events };

    struct Entry
    {
        qint32 id;
        QLatin1StringView name;
        Kind kind;
    };

    static std::span<const Entry> entries();

    // nullptr when the interface has no such member. Names compare without regard to case.
    static const Entry *find(Interface which, qint32 id);
    static const Entry *find(Interface which, QStringView name);
};

} // namespace Vanechart
