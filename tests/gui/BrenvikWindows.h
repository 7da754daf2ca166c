// What Brenvik's tests know of the program's windows, and the checks that
// its driver (in a process of its own) and its in-process probe (a thread
// inside a test build of the program) both make.  Every function works
// from either side: window handles are used only with messages the system
// carries between processes.
#ifndef TESTS_GUI_BRENVIKWINDOWS_H
#define TESTS_GUI_BRENVIKWINDOWS_H

#include <windows.h>

#include <functional>
#include <string>

namespace brenvik {

extern const char kMainTitle[];   // the main dialog's title
extern const char kAboutTitle[];  // the About box's title
extern const char kAboutText[];   // the version line the About box shows
// The system-menu command that opens the About box.
const UINT kAboutCommand = 16;

// The main dialog of process dwProcessId, waited for up to dwTimeoutMs;
// null when it did not open.
HWND WaitForMainDialog(DWORD dwProcessId, DWORD dwTimeoutMs = 30000);

// Opens the About box with the system-menu command and checks it: modal
// over the main dialog (owned by it and disabling it), showing the version
// line, with an OK button.  whileOpen, when given, runs with the box open
// (a screenshot).  OK then closes it and the main dialog is enabled again.
// `round` starts each line of the report.
void CheckAboutBox(HWND hDlg, const std::string& round,
                   const std::function<void(HWND hAbout)>& whileOpen = nullptr);

}  // namespace brenvik

#endif  // TESTS_GUI_BRENVIKWINDOWS_H
