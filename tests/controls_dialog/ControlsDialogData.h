// The table the controls test dialog shows, and the layout flags of its
// controls; shared by the dialog and its driver.
#ifndef TESTS_CONTROLS_DIALOG_CONTROLSDIALOGDATA_H
#define TESTS_CONTROLS_DIALOG_CONTROLSDIALOGDATA_H

#include "ControlsDialogIds.h"
#include "DialogLayout.h"
#include "ListCtrlExCodes.h"

namespace controls_dialog {

const int kColumns = 5;
const int kRows = 8;
const char* const kHeadings[kColumns] = {"Record", "Name", "Value", "Date", "Time"};
const unsigned char kColumnTypes[kColumns] = {COLTYPE_INTEGER, COLTYPE_TEXT_NOCASE, COLTYPE_REAL,
                                              COLTYPE_DATE, COLTYPE_WRAPPED_TIME};
const char* const kReferenceTime = "22:00";
const int kColumnWidth = 55;  // pixels; the columns end left of the list's right edge

const char* const kCells[kRows][kColumns] = {
    {"1", "pine", "2.5", "3/1/2024", "23:30"},  {"2", "Birch", "NULL", "1/15/2023", "1:15"},
    {"10", "oak", "10", "12/31/2023", "22:05"}, {"9", "Ash", "-1", "6/30/2024", "0:45"},
    {"3", "elm", "7.25", "8/8/2020", "21:59"},  {"22", "Maple", "0.5", "2/29/2024", "12:00"},
    {"4", "cedar", "3", "7/4/2022", "3:00"},    {"11", "Yew", "100", "11/11/2021", "23:59"},
};

struct ControlFlags {
    int nID;
    int nHorzFlags;
    int nVertFlags;
};
// Every control of the dialog with the flags the dialog gives it.
const ControlFlags kLayout[] = {
    {IDC_TEST_LIST, 0, 0},  // scales
    {IDC_SORT_CHECK, LAYOUT_ANCHOR_FAR, LAYOUT_ANCHOR_NEAR | LAYOUT_KEEP_SIZE},
    {IDC_NOTE, LAYOUT_ANCHOR_NEAR | LAYOUT_ANCHOR_FAR, LAYOUT_ANCHOR_FAR},  // stretches
    {2 /* IDCANCEL */, LAYOUT_KEEP_SIZE | LAYOUT_ANCHOR_FAR, 0},
    {1 /* IDOK */, LAYOUT_KEEP_SIZE | LAYOUT_ANCHOR_FAR, LAYOUT_KEEP_SIZE | LAYOUT_ANCHOR_FAR},
};

}  // namespace controls_dialog

#endif  // TESTS_CONTROLS_DIALOG_CONTROLSDIALOGDATA_H
