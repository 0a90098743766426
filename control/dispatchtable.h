// Plotvane control: the dispatch identifiers of the control's members, for late-bound hosts.
#pragma once

#include <Vanechart/VanechartGlobal>

#include <QLatin1StringView>
#include <QStringView>
#include <span>

namespace Vanechart {

/**
 * The fixed numbers of the control's properties and methods (its programming interface) and of
 * its events (the outgoing interface). A host that calls members by number maps them here to the
 * member names of Plotvane, then calls them by name (QMetaObject::invokeMethod(),
 * QObject::property()).
 */
class VANECHART_EXPORT DispatchTable
{
public:
    /// What a member is.
    enum class Kind {
        Property, ///< a property (read, and written unless read-only)
        Method, ///< a method (Q_INVOKABLE)
        Event ///< an event (a signal)
    };
    /// Properties and methods share one interface; events are numbered in their own.
    enum class Interface {
        Control, ///< properties and methods
        Events ///< events
    };

    /// One member: its number, its name as in Plotvane, and its kind.
    struct Entry
    {
        qint32 id; ///< the dispatch number, e.g. -550 for Refresh
        QLatin1StringView name; ///< the member's name
        Kind kind; ///< property, method or event
    };

    /// Every member of both interfaces: the properties, then the methods, then the events.
    static std::span<const Entry> entries();

    /// The member numbered `id` in `which`; nullptr when the interface has no such member.
    static const Entry *find(Interface which, qint32 id);
    /// The member named `name` (any letter case) in `which`; nullptr when there is none.
    static const Entry *find(Interface which, QStringView name);
};

} // namespace Vanechart
