// Anchors of a control in a table cell.
#pragma once

enum
{
    ANCHOR_NONE = 0,
    ANCHOR_TOP = 1,
    ANCHOR_LEFT = 2,
    ANCHOR_RIGHT = 3,
    ANCHOR_BOTTOM = 4
};
