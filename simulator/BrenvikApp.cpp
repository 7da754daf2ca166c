// The application object: runs the main dialog and routes the Help
// button's command to the framework's help.
#include "BrenvikApp.h"

#include "BrenvikDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(BrenvikApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

BrenvikApp::BrenvikApp() {}

BrenvikApp::~BrenvikApp() {}

// The one application object, constructed before the framework's WinMain.
BrenvikApp theApp;

BOOL BrenvikApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    BrenvikDlg dlg;
    m_pMainWnd = &dlg;
    // OK and Cancel end the program alike, and so does a dialog that could
    // not be created: the result is not examined.
    dlg.DoModal();

    // The dialog object dies with this frame; leave no pointer to it.
    m_pMainWnd = nullptr;
    return FALSE;
}
