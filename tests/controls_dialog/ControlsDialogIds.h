// What the controls test dialog and its driver share: resource ids, the
// caption, the layout flags each control gets, the rows it shows and its
// exit code.  Only #define lines, so that the resource script can use it.
#ifndef TESTS_CONTROLS_DIALOG_CONTROLSDIALOGIDS_H
#define TESTS_CONTROLS_DIALOG_CONTROLSDIALOGIDS_H

#define IDD_CONTROLS 100
#define IDC_TEST_LIST 1001
#define IDC_SORT_CHECK 1002
#define IDC_NOTE 1003

#define CONTROLS_DIALOG_TITLE "Controls test dialog"

// The exit code after the dialog was closed with OK (a crash under Wine
// may end with 0, so success is not 0).
#define CONTROLS_DIALOG_EXIT_OK 7

// The item data of row r as inserted is CONTROLS_DIALOG_ITEM_DATA + r.
#define CONTROLS_DIALOG_ITEM_DATA 1000
// The row selected when the dialog opens.
#define CONTROLS_DIALOG_SELECTED_ROW 1

#endif  // TESTS_CONTROLS_DIALOG_CONTROLSDIALOGIDS_H
