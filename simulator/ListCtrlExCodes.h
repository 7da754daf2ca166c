// The codes of the extended list control: column types, highlight modes and
// grid flags.
#ifndef SIMULATOR_LISTCTRLEXCODES_H
#define SIMULATOR_LISTCTRLEXCODES_H

// How the cell texts of a column compare when the list sorts by it.
enum {
    COLTYPE_TEXT = 0,          // case-sensitive text
    COLTYPE_TEXT_NOCASE = 1,   // text, letter case ignored
    COLTYPE_INTEGER = 2,       // the leading integer of the text
    COLTYPE_DATE = 3,          // a date, a time or both
    COLTYPE_NONE = 4,          // every pair equal: the column does not sort
    COLTYPE_REAL = 5,          // the leading real number of the text
    COLTYPE_WRAPPED_TIME = 6,  // as COLTYPE_DATE, times before the reference time a day later
    COLTYPE_LAST = COLTYPE_WRAPPED_TIME
};

// What a row shows as selected.
enum {
    SEL_FIRST_COLUMN = 0,  // the first column's label, cut to its text
    SEL_ITEM_BOUNDS = 1,   // from the label to the row's right bound
    SEL_FULL_ROW = 2       // the whole row to the right edge of the client area
};

// Grid lines, used while grid lines are on.
enum {
    GRID_BOTTOM = 1,  // along the bottom pixel row of the highlight rectangle
    GRID_TOP = 2,     // along its top
    GRID_LEFT = 4,    // at its left edge and at every further column's left edge
    GRID_RIGHT = 8    // at the right edge of the first column's label and of every column
};

#endif  // SIMULATOR_LISTCTRLEXCODES_H
