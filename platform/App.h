// CWinApp: the application object, and the program's entry point.
//
// A program defines one global object of a class derived from CWinApp.
// The layer's WinMain (App.cpp) finds it, initialises the common controls
// and calls InitInstance, which runs the program's dialog; the program then
// ends with ExitInstance's code.  Programs on this layer are dialog-based:
// the dialog's modal loop is the only message loop, so there is no Run.
//
// The application's map receives the commands that no window handles, such
// as ID_HELP, which a program maps to OnHelp.
#ifndef PLATFORM_APP_H
#define PLATFORM_APP_H

#include "CString.h"
#include "CmdTarget.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    virtual ~CWinApp();

    virtual BOOL InitInstance();
    virtual int ExitInstance();  // 0

    // Icon resource nID of the program's module.
    HICON LoadIcon(UINT nID) const;
    // Gives dialog controls the three-dimensional look: the system's
    // controls always have it, so this only reports success.
    BOOL Enable3dControls();

    // Help: opens the help file m_strHelpFilePath (the program's path with
    // the extension .hlp) for the main window with nCmd and dwData.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // The help command: the help file's contents.
    afx_msg void OnHelp();

    HINSTANCE m_hInstance;  // the program's module
    CWnd* m_pMainWnd;       // the main window, set by the program
    CString m_strHelpFilePath;

    DECLARE_MESSAGE_MAP()
};

// The application object, or none when the program has none.
CWinApp* AfxGetApp();
// The module whose resources are loaded.
HINSTANCE AfxGetResourceHandle();
// Hosting OLE controls in dialogs: the program's dialogs hold only system
// controls, so there is nothing to set up.
void AfxEnableControlContainer();
// Loads string resource nID into str; FALSE when there is none.
BOOL AfxLoadString(UINT nID, CString& str);

#endif  // PLATFORM_APP_H
