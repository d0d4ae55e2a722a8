// A control as the table layout sees it: its script geometry and words, its
// anchor and margins, and the one effect the layout has on it, placing its
// window. The layout itself needs no window system; the dialog hands it
// these views of its controls when the table is bound.
#pragma once

#include "base/CNString.h"

#include <functional>
#include <memory>

// A rectangle as left, top, width and height.
struct TableRect
{
    int iLeft;
    int iTop;
    int iWidth;
    int iHeight;
};

class ITableControl
{
public:
    virtual ~ITableControl() = default;

    // The control this view stands for; the table finds a control's column by it.
    virtual const void *Control() const = 0;
    // Whether the control has a window to place.
    virtual bool bHasWindow() const = 0;
    // Whether the control's line carries style words at all, and whether it
    // carries this one.
    virtual bool bHasStyleText() const = 0;
    virtual bool bHasStyle(const char *szWord) const = 0;
    // The control's own position and size from its script line, scaled.
    virtual TableRect ScriptRect() const = 0;
    // ANCHOR_NONE ... ANCHOR_BOTTOM, and the margins read from the style words.
    virtual int Anchor() const = 0;
    virtual int LeftMargin() const = 0;
    virtual int TopMargin() const = 0;
    virtual int HorizontalMargins() const = 0;
    virtual int VerticalMargins() const = 0;
    // Moves the window into the rectangle and repaints it.
    virtual void Place(const TableRect &rect) = 0;
    // The control's own script line, without its line break.
    virtual void WriteLine(CNString &csLine) = 0;
};

// Looks a control up by its script name when a table is bound: a view of
// the control, marked as placed by the table, or none.
typedef std::function<std::unique_ptr<ITableControl>(const char *szName)> TableControlFinder;
