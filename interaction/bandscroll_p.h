// Plotvane interaction: scrolling the resources' bands when they keep a least height.
#pragma once

#include "vanechartglobal.h"

#include <QtCore/qnamespace.h>

namespace Vanechart {

struct PlotLayout;

class VANECHART_PRIVATE_EXPORT BandScroll
{
public:
    // PageDown (+1) and PageUp (-1) without modifiers (the keypad's allowed); 0 for other keys.
    static int pageKey(int key, Qt::KeyboardModifiers modifiers);

    // The band at the top of the plot (positions from 1).
    int first() const { return m_first; }
    // The resources shown at once while the bands scroll; 0 while every band shows.
    int shown() const { return m_shown; }
    bool scrolls() const { return m_shown > 0; }
    // The largest first band that still fills the plot.
    int last() const { return m_last; }

    // These return true when the first band changed and the chart is to be drawn anew. A first
    // band beyond the last page comes back to it with the next pass.
    bool scrollTo(int first);
    // Scrolls by `resources` (down: positive).
    bool scrollBy(int resources);
    // Scrolls just far enough for the resource's band to show.
    bool intoView(int resource);
    // PageDown (+1) and PageUp (-1): a page is one band less than is shown.
    bool page(int direction);
    // Scrolls by a wheel's turn `angle` (1/8 degrees, three bands a notch) or, when the platform
    // gives it, by `pixels` of the view; parts of a band wait for the next turn this way. True
    // when the turn was used (the parent gets the others), whether or not first() moved.
    bool wheel(int angle, int pixels);

    // After a pass: the bands it drew, at `ratio` surface pixels a logical pixel.
    void placed(const PlotLayout &layout, double ratio);

private:
    // What wheel turns asked for and could not do yet (a part of a band), and which way they
    // turned: +1, -1 or 0 for none yet.
    struct WheelRest
    {
        double amount = 0;
        int direction = 0;
        // Adds a turn and gives the sum; a turn the other way starts afresh.
        double add(double turn);
    };

    int m_first = 1;
    int m_shown = 0;
    int m_last = 1;
    // A band's height in logical pixels while the bands scroll.
    double m_pitch = 0;
    WheelRest m_wheel;
};

} // namespace Vanechart
