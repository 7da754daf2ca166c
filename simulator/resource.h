// Resource identifiers of Brenvik: dialog templates, controls, strings, the
// icon and the system-menu command.  Shared by the resource script and the
// code, so it holds nothing but #define lines.
#ifndef BRENVIK_RESOURCE_H
#define BRENVIK_RESOURCE_H

// Dialog templates.
#define IDD_ABOUT 100
#define IDD_MAIN 102

// Strings.
#define IDS_ABOUT_MENU 101

// Icons.
#define IDI_MAIN 128

// Controls of the main dialog.
#define IDC_SELECT_SUBSET 1000
#define IDC_CREATE_SAMPLE 1001
#define IDC_SPATIAL_PATTERN 1002
#define IDC_PIECE_ORIENTATION 1003
#define IDC_SAVE 1004
#define IDC_LOG_LIST 1005
#define IDC_TASKS_GROUP 1006
#define IDC_PIECE_MODELS_GROUP 1007
#define IDC_FUEL_MODEL 1008

// The system-menu command of the About entry.  System-menu command ids
// leave their low four bits to the system, so it is a multiple of 16.
#define ID_SYS_ABOUT 0x0010

// The Help button's command, the framework's help command id.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// Resource type of a dialog's initialisation data (control messages that
// dialog creation replays, such as the entries of a combo box).
#ifndef RT_DLGINIT_ID
#define RT_DLGINIT_ID 240
#endif

#endif
