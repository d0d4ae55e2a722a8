// How deep panels and the nested tables of a table layout may be nested.
#pragma once

// The deepest nesting of panels (frames in frames, group boxes in frames)
// that a body may hold, and of tables in table columns. A FRAME or GROUP_BOX
// deeper than that keeps no controls: its lines are read into the enclosing
// panel; a deeper table is dropped. So a hostile script cannot exhaust the
// stack.
const int MAX_PANEL_DEPTH = 32;
